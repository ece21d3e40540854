#include "rostertool/gui/BrowseForFile.h"

#include <QFileDialog>

namespace zelta {

QString BrowseForFile(QWidget* parent, const QString& title, const QString& extension) {
  const QString suffix = extension.startsWith('.') ? extension.mid(1) : extension;
  QFileDialog dlg(parent, title);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setDefaultSuffix(suffix);
  // The race program names its roster "ZELTA_Pilots.HLV": offer both cases.
  const QString kind = suffix.compare("hlv", Qt::CaseInsensitive) == 0 ? QStringLiteral("Pilot Files")
                                                                       : QStringLiteral("CSV Files");
  dlg.setNameFilters({QStringLiteral("%1 (*.%2 *.%3)").arg(kind, suffix.toLower(), suffix.toUpper()),
                      QStringLiteral("All Files (*)")});
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().first();
}

}  // namespace zelta
