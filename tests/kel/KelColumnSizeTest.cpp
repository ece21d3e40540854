#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "kel/KelColumnSize.h"
#include "kel/KelHolders.h"

namespace zelta {

namespace {

class FakeList : public KelListSource {
 public:
  std::map<int, std::string> headers;
  std::vector<std::vector<std::string>> rows;

  bool GetColumnHeader(int column, std::string& text) const override {
    auto it = headers.find(column);
    if (it == headers.end()) return false;
    text = it->second;
    return true;
  }
  int GetItemCount() const override { return static_cast<int>(rows.size()); }
  std::string GetItemText(int item, int column) const override { return rows[item][column]; }
};

// Each character is as wide as the font's height; text in a bold font is one
// pixel taller. Records what it measured in which font.
class FakeMeasurer : public KelTextMeasurer {
 public:
  KelFont current{"System", 10, 400, false};
  std::vector<std::string> measured;

  KelFont SelectFont(const KelFont& font) override {
    KelFont before = current;
    current = font;
    return before;
  }
  KelSize TextExtent(std::string_view text) override {
    measured.push_back(current.face + ":" + std::string(text));
    if (text == "!") return {-5, -5};
    return {static_cast<int>(text.size()) * current.height, current.height + (current.weight > 400 ? 1 : 0)};
  }
};

TEST(KelColumnSizeTest, WidestAndTallestOfHeaderAndItems) {
  FakeList list;
  list.headers = {{0, "Name"}, {1, "Low Time"}};
  list.rows = {{"Al Smith", "0:31.20"}, {"Bo", "!"}, {"Christopher Lee", "1:02.00"}};
  const KelFont items{"Verdana", 8, 400, false};
  const KelFont header{"Verdana", 12, 700, false};

  FakeMeasurer dc;
  KelSize size{-1, -1};
  EXPECT_EQ(KelGetMaxColItemSize(list, dc, 0, 32, size, &items, &header, 1), 1);
  EXPECT_EQ(size, (KelSize{15 * 8, 13}));  // widest item, tallest is the bold header
  EXPECT_EQ(dc.current.face, "System");    // the font from before is back

  // The header in the item font, cut to 3 characters; a negative extent counts as nothing.
  dc.measured.clear();
  EXPECT_EQ(KelGetMaxColItemSize(list, dc, 1, 3, size, &items, &header, 0), 1);
  EXPECT_EQ(dc.measured.front(), "Verdana:Low");
  EXPECT_EQ(size, (KelSize{7 * 8, 8}));
}

TEST(KelColumnSizeTest, UnknownColumnLeavesTheSize) {
  FakeList list;
  FakeMeasurer dc;
  KelSize size{3, 4};
  EXPECT_EQ(KelGetMaxColItemSize(list, dc, 2, 32, size, nullptr, nullptr, 0), 0);
  EXPECT_EQ(size, (KelSize{3, 4}));
  EXPECT_TRUE(dc.measured.empty());
}

TEST(KelHoldersTest, ListViewReportAndBusinessCard) {
  CKelPrtCListViewReport report;
  report.SetTitle("Pilots", 0x1);
  report.SetTitle("Pilots by points", 0x4);
  EXPECT_EQ(report.GetOptions(), 0x5u);
  EXPECT_EQ(report.GetTitle(), "Pilots by points");
  report.SetUsableArea({10, 20, 300, 400});
  report.GetUsableArea().right = 310;
  EXPECT_EQ(report.GetUsableArea(), (KelRect{10, 20, 310, 400}));

  CKelBusCard card;
  static const char kName[] = "Name";
  card.SetBoxItemColText(9, 7, kName);
  card.SetBoxItemColRelativeWidth(9, 7, 40);
  EXPECT_EQ(card.GetBoxItemColText(9, 7), kName);
  EXPECT_EQ(card.GetBoxItemColRelativeWidth(9, 7), 40);
  // Places outside the 10 x 8 card are refused instead of written past its end.
  card.SetBoxItemColRelativeWidth(10, 0, 1);
  card.SetBoxItemColTextJustify(0, 8, 1);
  card.SetBoxRowRelativeHeight(-1, 1);
  EXPECT_EQ(card.GetBoxItemColRelativeWidth(10, 0), 0);
  EXPECT_EQ(card.GetBoxItemColTextJustify(0, 8), 0);
  EXPECT_EQ(card.GetBoxItemColText(0, -1), nullptr);
  EXPECT_EQ(card.GetBoxRowRelativeHeight(0), 0);
}

}  // namespace

}  // namespace zelta
