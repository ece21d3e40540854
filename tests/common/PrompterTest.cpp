// The message port: numbers and default buttons travel with the texts, and
// the check the other tests make of them tells a right number from a wrong one.
#include <gtest/gtest.h>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "support/MessageNumbers.h"
#include "support/ScriptedPrompter.h"

namespace zelta {

namespace {

TEST(PrompterTest, TheTranscriptKeepsEachMessagesNumberAndDefaultButton) {
  ScriptedPrompter p;
  p.Answer(MsgAnswer::Cancel).No();
  EXPECT_FALSE(p.AskOkCancel(Msg(145).WithDefault(MsgAnswer::Cancel)));
  EXPECT_FALSE(p.AskYesNo(Msg(152, 5)));
  p.Error(MsgText(0, "made here"));
  EXPECT_EQ(p.Ids(), (std::vector<int>{145, 152, 0}));
  EXPECT_EQ(p.Texts(), (std::vector<std::string>{"Pilot is NOT active ",
                                                 "Are you sure the pilot is channel 5 ?", "made here"}));
  EXPECT_EQ(p.Transcript()[0].defaultButton, MsgAnswer::Cancel);
  EXPECT_EQ(p.Transcript()[0].answer, MsgAnswer::Cancel);
  EXPECT_FALSE(p.Transcript()[1].defaultButton.has_value());
}

TEST(PrompterTest, ATextFitsOnlyTheNumberItWasMadeFrom) {
  struct Case {
    int id;
    std::string text;
    bool fits;
  } cases[] = {
      {152, "Are you sure the pilot is channel 5 ?", true},
      {152, "Are you sure the pilot is channel five ?", false},  // %d takes digits only
      {145, "Pilot is NOT active ", true},
      {146, "Pilot is NOT active ", false},
      {61714, "Please enter an integer between -99 and 99.", true},  // positional %1, %2
      {61712, "Please enter an integer between -99 and 99.", false},
      {316, "Lane 2 must finish zero - time is below breakout.", true},
      {284, FormatText(284, "Bronze", 2) + Text(279), true},  // a question made of several texts
      {283, FormatText(284, "Bronze", 2), false},
      {212, "Round 1 Heat (2)", false},
      {999999, "", false},  // no such text
  };
  for (const auto& c : cases) EXPECT_EQ(TextFitsNumber(c.id, c.text), c.fits) << c.id << ": " << c.text;
}

}  // namespace

}  // namespace zelta
