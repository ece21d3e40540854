#pragma once
// The settings port on QSettings: a section is a group, a value a key.
#include <QSettings>
#include <memory>

#include "common/SettingsStore.h"

namespace zelta {

class QtSettingsStore : public SettingsStore {
 public:
  // The program's own store: organisation "Kelvane", application "ZELTARace".
  QtSettingsStore();
  // A store in an INI file of its own (tests, and a portable set-up).
  explicit QtSettingsStore(const QString& iniPath);

  int GetInt(const std::string& section, const std::string& key, int fallback) const override;
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& fallback) const override;
  void SetInt(const std::string& section, const std::string& key, int value) override;
  void SetString(const std::string& section, const std::string& key, const std::string& value) override;
  bool Has(const std::string& section, const std::string& key) const override;

  QSettings& Qt() { return *settings_; }
  // Writes pending changes to disk.
  void Sync() { settings_->sync(); }

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace zelta
