#pragma once
// Section / value settings. The program keeps them in QSettings; tests in memory.
#include <string>

namespace zelta {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual int GetInt(const std::string& section, const std::string& key, int fallback) const = 0;
  virtual std::string GetString(const std::string& section, const std::string& key,
                                const std::string& fallback) const = 0;
  virtual void SetInt(const std::string& section, const std::string& key, int value) = 0;
  virtual void SetString(const std::string& section, const std::string& key, const std::string& value) = 0;
  virtual bool Has(const std::string& section, const std::string& key) const = 0;
};

}  // namespace zelta
