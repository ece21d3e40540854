#pragma once
#include <QString>
#include <QWidget>
#include <functional>

namespace zelta {

// A file chooser titled title that offers files with the extension (dot
// included) and adds it to a name typed without one. Any name may be chosen,
// existing or not; the caller checks it. Returns the full path, or an empty
// string when the chooser was cancelled.
QString BrowseForFile(QWidget* parent, const QString& title, const QString& extension);

// The chooser the dialogs call; tests put a scripted one in its place.
using BrowseFunction =
    std::function<QString(QWidget* parent, const QString& title, const QString& extension)>;

}  // namespace zelta
