#pragma once
// The port through which the core shows message boxes and asks questions.
// The program answers with real boxes; tests answer from a script.
//
// Every message carries the resource number of its text beside the text, so
// a caller that answers questions itself (a script, a test) recognises a
// question by its number, never by comparing formatted text.
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class MsgIcon { Error, Warning, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// One message: the number of its text in the texts table (0 for a text that
// has none), the text as shown, and the button the box preselects (unset:
// the box's first button).
struct MsgText {
  int id = 0;
  std::string text;
  std::optional<MsgAnswer> defaultButton;

  MsgText() = default;
  MsgText(int id, std::string text) : id(id), text(std::move(text)) {}
  MsgText WithDefault(MsgAnswer button) && {
    defaultButton = button;
    return std::move(*this);
  }
};

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual MsgAnswer Message(MsgIcon icon, MsgButtons buttons, const MsgText& msg) = 0;

  void Error(const MsgText& msg) { Message(MsgIcon::Error, MsgButtons::Ok, msg); }
  void Warning(const MsgText& msg) { Message(MsgIcon::Warning, MsgButtons::Ok, msg); }
  void Information(const MsgText& msg) { Message(MsgIcon::Information, MsgButtons::Ok, msg); }
  bool AskYesNo(const MsgText& msg, MsgIcon icon = MsgIcon::Question) {
    return Message(icon, MsgButtons::YesNo, msg) == MsgAnswer::Yes;
  }
  MsgAnswer AskYesNoCancel(const MsgText& msg, MsgIcon icon = MsgIcon::Question) {
    return Message(icon, MsgButtons::YesNoCancel, msg);
  }
  bool AskOkCancel(const MsgText& msg, MsgIcon icon = MsgIcon::Question) {
    return Message(icon, MsgButtons::OkCancel, msg) == MsgAnswer::Ok;
  }
};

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
