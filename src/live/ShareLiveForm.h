#pragma once
// File > Share Live Results...: the port the phones at the field connect to
// and whether the server listens on every network of this computer or on
// this computer only (the safe default: nothing leaves the laptop until the
// director ticks the box).
#include "forms/Form.h"

namespace zelta {

class ShareLiveForm : public Form {
 public:
  enum Control : int {
    kPort = 6650,         // spin
    kAllNetworks = 6651,  // check box
  };
  static constexpr int kLowPort = 1024, kHighPort = 65535, kDefaultPort = 8080;

  ShareLiveForm(int port, bool allNetworks);
  // The port must be a whole number from 1024 to 65535: lower ports are the
  // system's own.
  FormCheck Validate(Prompter& prompter) override;

  // After a passing Validate, what the director chose.
  int port = kDefaultPort;
  bool allNetworks = false;
};

}  // namespace zelta
