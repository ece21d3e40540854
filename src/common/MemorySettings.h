#pragma once
// Settings kept in memory and gone at the end: for a run that must neither
// depend on nor change what this machine has saved (the guide's picture walk,
// the tests).
#include <map>
#include <string>
#include <utility>

#include "common/SettingsStore.h"

namespace zelta {

class MemorySettings : public SettingsStore {
 public:
  int GetInt(const std::string& s, const std::string& k, int fallback) const override {
    auto it = ints_.find({s, k});
    return it == ints_.end() ? fallback : it->second;
  }
  std::string GetString(const std::string& s, const std::string& k,
                        const std::string& fallback) const override {
    auto it = strings_.find({s, k});
    return it == strings_.end() ? fallback : it->second;
  }
  void SetInt(const std::string& s, const std::string& k, int v) override { ints_[{s, k}] = v; }
  void SetString(const std::string& s, const std::string& k, const std::string& v) override {
    strings_[{s, k}] = v;
  }
  bool Has(const std::string& s, const std::string& k) const override {
    return ints_.count({s, k}) || strings_.count({s, k});
  }

 private:
  std::map<std::pair<std::string, std::string>, int> ints_;
  std::map<std::pair<std::string, std::string>, std::string> strings_;
};

}  // namespace zelta
