#pragma once
// The port through which the core shows message boxes and asks questions.
// The program answers with real boxes; tests answer from a script.
#include <deque>
#include <string>
#include <vector>

enum class MsgIcon { Error, Warning, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual MsgAnswer Message(MsgIcon icon, MsgButtons buttons, const std::string& text) = 0;

  void Error(const std::string& text) { Message(MsgIcon::Error, MsgButtons::Ok, text); }
  void Warning(const std::string& text) { Message(MsgIcon::Warning, MsgButtons::Ok, text); }
  void Information(const std::string& text) { Message(MsgIcon::Information, MsgButtons::Ok, text); }
  bool AskYesNo(const std::string& text, MsgIcon icon = MsgIcon::Question) {
    return Message(icon, MsgButtons::YesNo, text) == MsgAnswer::Yes;
  }
  MsgAnswer AskYesNoCancel(const std::string& text, MsgIcon icon = MsgIcon::Question) {
    return Message(icon, MsgButtons::YesNoCancel, text);
  }
  bool AskOkCancel(const std::string& text, MsgIcon icon = MsgIcon::Question) {
    return Message(icon, MsgButtons::OkCancel, text) == MsgAnswer::Ok;
  }
};

// Answers questions from a queue and records every box shown, so a test can
// assert the exact texts in order. A question with no scripted answer gets the
// fallback answer (Yes unless set otherwise) and is marked as unscripted.
class ScriptedPrompter : public Prompter {
 public:
  struct Shown {
    MsgIcon icon;
    MsgButtons buttons;
    std::string text;
    MsgAnswer answer;
  };

  ScriptedPrompter& Answer(MsgAnswer a) { answers_.push_back(a); return *this; }
  ScriptedPrompter& Yes() { return Answer(MsgAnswer::Yes); }
  ScriptedPrompter& No() { return Answer(MsgAnswer::No); }
  ScriptedPrompter& Cancel() { return Answer(MsgAnswer::Cancel); }
  void SetFallback(MsgAnswer a) { fallback_ = a; }

  MsgAnswer Message(MsgIcon icon, MsgButtons buttons, const std::string& text) override {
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
    transcript_.push_back({icon, buttons, text, a});
    return a;
  }

  const std::vector<Shown>& Transcript() const { return transcript_; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& s : transcript_) out.push_back(s.text);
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
