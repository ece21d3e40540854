#pragma once
// The port through which the core shows message boxes and asks questions.
// The program answers with real boxes; tests answer from a script.
//
// Every message carries the resource number of its text beside the text, so
// a caller that answers questions itself (a script, a test) recognises a
// question by its number, never by comparing formatted text.
#include <optional>
#include <string>
#include <utility>

namespace zelta {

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

}  // namespace zelta
