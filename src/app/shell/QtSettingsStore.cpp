/*
 * Keeps settings in an INI file through one QSettings object, addressing each value as
 * "section/key". Reads hand back the caller's fallback when there is no usable value; writes are
 * held by QSettings and reach the disk later, or when Sync is called.
 */
#include "app/shell/QtSettingsStore.h"

namespace zelta {

namespace {
// The slash is QSettings' group separator: "Window" and "Left" are stored as Left under [Window].
QString KeyOf(const std::string& section, const std::string& key) {
  return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}
}  // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Kelvane"), QStringLiteral("ZELTARace"))) {}

QtSettingsStore::QtSettingsStore(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

int QtSettingsStore::GetInt(const std::string& section, const std::string& key, int fallback) const {
  bool ok = false;
  const int value = settings_->value(KeyOf(section, key)).toInt(&ok);
  // ok is false for a missing value and for text that is no number, such as "abc"; a stored 0
  // comes back as 0.
  return ok ? value : fallback;
}

std::string QtSettingsStore::GetString(const std::string& section, const std::string& key,
                                       const std::string& fallback) const {
  const QVariant value = settings_->value(KeyOf(section, key));
  // A stored empty text is valid and is returned as it is, not replaced by the fallback.
  return value.isValid() ? value.toString().toStdString() : fallback;
}

void QtSettingsStore::SetInt(const std::string& section, const std::string& key, int value) {
  settings_->setValue(KeyOf(section, key), value);
}

void QtSettingsStore::SetString(const std::string& section, const std::string& key,
                                const std::string& value) {
  settings_->setValue(KeyOf(section, key), QString::fromStdString(value));
}

bool QtSettingsStore::Has(const std::string& section, const std::string& key) const {
  return settings_->contains(KeyOf(section, key));
}

}  // namespace zelta
