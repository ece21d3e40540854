// The message port on QMessageBox: the box preselects the button the message
// asks for, and answers with the button pressed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "common/Texts.h"
#include "qtui/QtPrompter.h"
#include "support/WindowDirector.h"

namespace zelta {

namespace {

// Each case runs a real box through QtPrompter. A queued handler clicks whatever button the box
// preselected, so the answer returned by Message depends on the preselection alone. The
// preselected button and the text are copied out and compared once the call is over.
TEST(QtPrompterTest, TheBoxPreselectsTheMessagesDefaultButton) {
  struct Case {
    MsgButtons buttons;
    MsgText msg;
    QMessageBox::StandardButton preselected;
    MsgAnswer answer;
  } cases[] = {
      {MsgButtons::OkCancel, Msg(145).WithDefault(MsgAnswer::Cancel), QMessageBox::Cancel, MsgAnswer::Cancel},
      {MsgButtons::YesNo, Msg(150).WithDefault(MsgAnswer::No), QMessageBox::No, MsgAnswer::No},
      {MsgButtons::YesNoCancel, Msg(6303, "Race").WithDefault(MsgAnswer::Yes), QMessageBox::Yes,
       MsgAnswer::Yes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.msg.id);
    QtPrompter prompter(QStringLiteral("ZELTARace"));
    // No case expects NoButton, so a handler that never ran cannot pass the comparison below.
    QMessageBox::StandardButton seen = QMessageBox::NoButton;
    QString text;
    WindowDirector driver;
    driver.Then("QMessageBox", [&](QDialog* d) {
      auto* box = static_cast<QMessageBox*>(d);
      text = box->text();
      // A failed ASSERT returns from this lambda alone, which is enough to keep the null button
      // from being used.
      ASSERT_NE(box->defaultButton(), nullptr);
      seen = box->standardButton(box->defaultButton());
      box->defaultButton()->click();
    });
    EXPECT_EQ(prompter.Message(MsgIcon::Question, c.buttons, c.msg), c.answer);
    EXPECT_EQ(driver.Left(), 0u);
    EXPECT_EQ(seen, c.preselected);
    EXPECT_EQ(text.toStdString(), c.msg.text);
  }
}

}  // namespace

}  // namespace zelta
