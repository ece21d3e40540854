#pragma once
// Help > Race Day Guide and Help > Symbols: windows of their own beside the
// main window, so the director can read them while the race goes on. Asked
// for again, the open window comes to the front instead of a second one.
#include <QPointer>
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace zelta {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow(QWidget* parent, const QString& objectName, const QString& title);
  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};

// The guide (Markdown with its pictures) from the program's "guide" data
// folder; a line saying where it belongs when it is not there.
HelpWindow* MakeGuideWindow(QWidget* parent);
// The legend of the list windows' pictures and markers, the pictures drawn
// as the lists draw them.
HelpWindow* MakeSymbolsWindow(QWidget* parent);

// Shows the window held in slot, made by make when there is none yet.
void ShowHelpWindow(QPointer<HelpWindow>& slot, HelpWindow* (*make)(QWidget*), QWidget* parent);

}  // namespace zelta
