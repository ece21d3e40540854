#pragma once
// A prompter for tests: answers from a script and keeps a transcript.
#include <deque>
#include <string>
#include <vector>

#include "common/Prompter.h"

namespace zelta {

// Answers questions from a queue and records every box shown, so a test can
// assert the exact texts and numbers in order. A question with no scripted
// answer gets the fallback answer (Yes unless set otherwise) and is marked as
// unscripted.
class ScriptedPrompter : public Prompter {
 public:
  struct Shown {
    MsgIcon icon;
    MsgButtons buttons;
    int id;
    std::string text;
    std::optional<MsgAnswer> defaultButton;
    MsgAnswer answer;
  };

  ScriptedPrompter& Answer(MsgAnswer a) {
    answers_.push_back(a);
    return *this;
  }
  ScriptedPrompter& Yes() { return Answer(MsgAnswer::Yes); }
  ScriptedPrompter& No() { return Answer(MsgAnswer::No); }
  ScriptedPrompter& Cancel() { return Answer(MsgAnswer::Cancel); }
  void SetFallback(MsgAnswer a) { fallback_ = a; }

  MsgAnswer Message(MsgIcon icon, MsgButtons buttons, const MsgText& msg) override {
    MsgAnswer a = MsgAnswer::Ok;
    if (buttons != MsgButtons::Ok) {
      if (!answers_.empty()) {
        a = answers_.front();
        answers_.pop_front();
      } else {
        a = fallback_;
        ++unscripted_;
      }
      if (buttons == MsgButtons::OkCancel && (a == MsgAnswer::Yes)) a = MsgAnswer::Ok;
      if (buttons == MsgButtons::OkCancel && (a == MsgAnswer::No)) a = MsgAnswer::Cancel;
    }
    transcript_.push_back({icon, buttons, msg.id, msg.text, msg.defaultButton, a});
    return a;
  }

  const std::vector<Shown>& Transcript() const { return transcript_; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& s : transcript_) out.push_back(s.text);
    return out;
  }
  // The resource numbers of the messages shown, in order.
  std::vector<int> Ids() const {
    std::vector<int> out;
    for (const auto& s : transcript_) out.push_back(s.id);
    return out;
  }
  size_t PendingAnswers() const { return answers_.size(); }
  int Unscripted() const { return unscripted_; }
  void Clear() { transcript_.clear(); }

 private:
  std::deque<MsgAnswer> answers_;
  std::vector<Shown> transcript_;
  MsgAnswer fallback_ = MsgAnswer::Yes;
  int unscripted_ = 0;
};

}  // namespace zelta
