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
  auto filter = [](const QString& kind, const QString& ext) {
    return QStringLiteral("%1 (*.%2 *.%3)").arg(kind, ext.toLower(), ext.toUpper());
  };
  QStringList filters;
  if (suffix.compare("hlv", Qt::CaseInsensitive) == 0) {
    filters << filter(QStringLiteral("Pilot Files"), suffix);
  } else {
    // The roster's table: CSV first, as before; a spreadsheet file keeps
    // every text as it is (see the README).
    filters << filter(QStringLiteral("CSV Files"), suffix)
            << filter(QStringLiteral("Spreadsheet Files, Office Open XML"), QStringLiteral("xlsx"))
            << filter(QStringLiteral("Spreadsheet Files, OpenDocument"), QStringLiteral("ods"));
  }
  filters << QStringLiteral("All Files (*)");
  dlg.setNameFilters(filters);
  // A name typed without an extension gets the chosen kind's.
  QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg, suffix](const QString& chosen) {
    const qsizetype star = chosen.indexOf(QStringLiteral("(*."));
    const qsizetype end = chosen.indexOf(' ', star);
    dlg.setDefaultSuffix(star < 0 || end < 0 ? suffix : chosen.mid(star + 3, end - star - 3));
  });
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().first();
}

}  // namespace zelta
