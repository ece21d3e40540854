/*
 * Runs the field checks on short texts and looks at what each call returns, shows and records. The
 * prompter collects the messages, while the data exchange holds the control under check, the
 * failed flag and the control that is to take the focus. Passing a null exchange leaves only the
 * return value and the message to look at. The parsing and formatting helpers are called directly,
 * without a prompter.
 */
#include <gtest/gtest.h>

#include <climits>

#include "common/Prompter.h"
#include "kel/KelValidate.h"
#include "support/MessageNumbers.h"

namespace zelta {

namespace {

TEST(KelValidateTest, CheckTypesAndTheirMessages) {
  struct Case {
    int type;
    const char* text;
    int n;
    const char* message;  // nullptr: passes
  } cases[] = {
      {1, "", 0, "You must enter\nFirst Name"},
      {1, "Al", 0, nullptr},
      {2, "Al", 3, "First Name must be at least\n3 characters "},
      {2, "Alf", 3, nullptr},
      {2, "Zoë", 3, nullptr},  // characters, not bytes
      {3, "Alfred", 5, "First Name must be no more than\n5 characters "},
      {3, "Alfie", 5, nullptr},
      {3, "Renée", 5, nullptr},
      {4, "12345", 6, "First Name must be 6 characters"},
      {4, "1234567", 6, "First Name must be 6 characters"},
      {4, "123456", 6, nullptr},
      {0, "", 5, nullptr},  // unknown types check nothing
      {5, "", 5, nullptr},
  };
  // A new prompter and exchange for each row keep a failed row's message, flag or focus from
  // reaching the next row.
  for (const auto& c : cases) {
    NumberCheckingPrompter prompter;
    KelDataExchange dx;
    const bool ok = KelValidateStr(prompter, c.type, &dx, c.text, c.n, 1002, "First Name");
    EXPECT_EQ(ok, c.message == nullptr) << c.type << " '" << c.text << "'";
    EXPECT_EQ(dx.Failed(), !ok);
    // The current control is recorded for passing rows too, while the focus control stays 0 unless
    // the check fails.
    EXPECT_EQ(dx.CurrentCtrl(), 1002);
    if (c.message == nullptr) {
      EXPECT_TRUE(prompter.Texts().empty());
      EXPECT_EQ(dx.FocusCtrl(), 0);
    } else {
      // This must stop the test on a mismatch, since the lines below index element 0.
      ASSERT_EQ(prompter.Texts().size(), 1u);
      EXPECT_EQ(prompter.Texts()[0], c.message);
      EXPECT_EQ(prompter.Transcript()[0].buttons, MsgButtons::Ok);
      EXPECT_EQ(dx.FocusCtrl(), 1002);
    }
  }
}

TEST(KelValidateTest, FirstFailureKeepsTheFocus) {
  NumberCheckingPrompter prompter;
  KelDataExchange dx;
  EXPECT_FALSE(KelValidateStr(prompter, KelCheckNotEmpty, &dx, "", 0, 1002, "First Name"));
  // The second failure still shows its own message, but the focus stays on 1002, the first field
  // that failed.
  EXPECT_FALSE(KelValidateStr(prompter, KelCheckNotEmpty, &dx, "", 0, 1003, "Last Name"));
  EXPECT_EQ(dx.FocusCtrl(), 1002);
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{"You must enter\nFirst Name", "You must enter\nLast Name"}));
}

TEST(KelValidateTest, WithoutAnExchangeOnlyTheMessageShows) {
  NumberCheckingPrompter prompter;
  EXPECT_FALSE(KelValidateStr(prompter, KelCheckExactly, nullptr, "AB", 3, 1010, "Code"));
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Code must be 3 characters"});
}

// Both ends of the long long range parse, and one step past either end fails instead of wrapping.
// Blanks around the number are accepted, blanks inside it are not.
TEST(KelValidateTest, ParseInt) {
  struct Case {
    const char* text;
    bool ok;
    long long value;
  } cases[] = {
      {"0", true, 0},
      {" 42 ", true, 42},
      {"+7", true, 7},
      {"-13", true, -13},
      {"9223372036854775807", true, LLONG_MAX},
      {"-9223372036854775808", true, LLONG_MIN},
      {"9223372036854775808", false, 0},
      {"-9223372036854775809", false, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"-", false, 0},
      {"1 2", false, 0},
      {"12a", false, 0},
      {"0x10", false, 0},
      {"1.5", false, 0},
  };
  for (const auto& c : cases) {
    // The start value -99 shows that a failed parse leaves the output alone: "12a" must not leave
    // 12 behind. The 0 in the failing rows is never compared.
    long long v = -99;
    EXPECT_EQ(KelParseInt(c.text, v), c.ok) << "'" << c.text << "'";
    EXPECT_EQ(v, c.ok ? c.value : -99) << "'" << c.text << "'";
  }
}

TEST(KelValidateTest, NumberAndLengthFields) {
  struct Case {
    const char* text;
    bool ok;
    int value;
    const char* message;
  } cases[] = {
      {"12", true, 12, nullptr},
      {" 64", true, 64, nullptr},
      {"65", false, 5, "Please enter an integer between 1 and 64."},
      {"0", false, 5, "Please enter an integer between 1 and 64."},
      {"99999999999", false, 5, "Please enter an integer between 1 and 64."},
      {"twelve", false, 5, "Please enter an integer."},
      {"", false, 5, "Please enter an integer."},
  };
  for (const auto& c : cases) {
    NumberCheckingPrompter prompter;
    KelDataExchange dx;
    // Failing rows expect this 5 back, so a rejected entry must not overwrite the field's value.
    // 99999999999 is too big for an int but still a number, so it gets the range message and not
    // the integer one.
    int value = 5;
    EXPECT_EQ(KelFieldIntRange(prompter, &dx, 1270, c.text, 1, 64, value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(dx.FocusCtrl(), c.ok ? 0 : 1270);
    EXPECT_EQ(prompter.Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }

  NumberCheckingPrompter prompter;
  int value = 3;
  // 3000000000 is above the int maximum of 2147483647, and with no range to name, the integer
  // message is shown.
  EXPECT_FALSE(KelFieldInt(prompter, nullptr, 1, "3000000000", value));
  EXPECT_TRUE(KelFieldInt(prompter, nullptr, 1, "-3", value));
  EXPECT_EQ(value, -3);
  // Exactly 8 characters pass; the ten of the next date do not.
  EXPECT_TRUE(KelFieldMaxChars(prompter, nullptr, 1205, "01/02/25", 8));
  EXPECT_FALSE(KelFieldMaxChars(prompter, nullptr, 1205, "01/02/2025", 8));
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Please enter an integer.",
                                                        "Please enter no more than 8 characters."}));
}

// Arguments are chosen by number, not by order. A number without an argument and a lone percent
// sign stay as they are.
TEST(KelValidateTest, PositionalFormatting) {
  EXPECT_EQ(KelFormatPositional("%2 before %1, %3 stays, 100%", {"a", "b"}), "b before a, %3 stays, 100%");
}

}  // namespace

}  // namespace zelta
