#pragma once
// A roster that spreadsheets like to rewrite: leading zeros and long digit
// strings, line breaks, quotes, separators, blanks at the ends, formula-like
// names, Greek, Polish and CJK names and 200-character fields. It is built
// with RosterTool's own record, so texts beyond Windows-1252 go into the file
// in the roster's wide form.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "rostertool/core/HALVOPilot.h"
#include "rostertool/core/RosterCsv.h"

namespace zelta {

namespace rosterfixture {

using Items = std::array<std::string, 14>;

inline std::vector<Items> TrickyItems() {
  const std::string long200 = [] {
    std::string s;
    while (s.size() < 200) s += "Hangar " + std::to_string(s.size()) + ", ";
    return s.substr(0, 200);
  }();
  const std::string digits200(200, '7');
  // AMA number, last, first, MI, city, state, post code, address, club
  // number, day, night, cell, e-mail, pager.
  return {
      {"007123", "O'Brien", "Se\u00e1n", "", "Cork", "", "01234", "1 Main St; Apt 4", "000042",
       "0049 89 123456", "+44 20 7946 0958", "00123456789012345678", "sean@club.example", "-5"},
      {"12345678901234567890", "=HYPERLINK(\"http://x.example/?x=\"&A1,\"Click\")", "Al", "Q", "Salem", "OR",
       "97301", "Hangar \"B\", north", "1E5", "1.50", "0.0", "3/4", "@home", "+1"},
      {"A7", "\u03a0\u03b1\u03c0\u03b1\u03b4\u03cc\u03c0\u03bf\u03c5\u03bb\u03bf\u03c2",
       "\u0393\u03b9\u03ce\u03c1\u03b3\u03bf\u03c2", "", "\u0391\u03b8\u03ae\u03bd\u03b1", "", "10431",
       "Line one\nLine two", "", "", "", "", "", "'=quoted"},
      {"B8", "\u017b\u00f3\u0142\u0107", "\u0141ukasz", "\u015a", "\u0141\u00f3d\u017a", "", "90-001",
       "two\r\nlines", "", "", "", "", "", ""},
      {"C9", "\u5c71\u7530", "\u592a\u90ce", "", "\u6771\u4eac", "", "100-0001", long200, "", "", "", "", "",
       digits200},
      {"D10", "Tab\tin", "  Blanks  ", "", "a,b", "", "", "\"quoted\"", "", "", "", "", "x@y", "=1+2"},
  };
}

inline rostertool::PilotArray PilotsOf(const std::vector<Items>& rows) {
  rostertool::PilotArray pilots;
  for (const auto& it : rows) {
    auto p = std::make_unique<rostertool::HALVOPilot>();
    std::string* fields[14] = {&p->ama,        &p->lastName,   &p->firstName, &p->middleInitial, &p->city,
                               &p->state,      &p->postalCode, &p->address,   &p->orgNumber,     &p->dayPhone,
                               &p->nightPhone, &p->cellPhone,  &p->email,     &p->pager};
    for (size_t i = 0; i < 14; ++i) *fields[i] = it[i];
    pilots.push_back(std::move(p));
  }
  return pilots;
}

// The items of every pilot in a roster's bytes, in its order.
inline std::vector<Items> ItemsOf(const std::string& rosterBytes) {
  std::vector<Items> out;
  for (const auto& p : rostertool::ReadRoster(rosterBytes)) {
    const auto v = rostertool::PilotItems(*p);
    Items it;
    for (size_t i = 0; i < 14; ++i) it[i] = v[i];
    out.push_back(it);
  }
  return out;
}

// The roster's order after an export: by AMA number.
inline std::vector<Items> SortedByAma(std::vector<Items> rows) {
  auto pilots = PilotsOf(rows);
  rostertool::SortByAma(pilots);
  rows.clear();
  for (const auto& p : pilots) {
    const auto v = rostertool::PilotItems(*p);
    Items it;
    for (size_t i = 0; i < 14; ++i) it[i] = v[i];
    rows.push_back(it);
  }
  return rows;
}

}  // namespace rosterfixture

}  // namespace zelta
