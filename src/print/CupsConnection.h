#pragma once
// One connection to the CUPS server this process prints to: CUPS_SERVER,
// else the client configuration, else the local socket. A connection is made
// for each errand and closed after it, so no two threads ever share one.
#include <cups/cups.h>

namespace zelta {

class CupsConnection {
 public:
  CupsConnection();
  ~CupsConnection();
  CupsConnection(const CupsConnection&) = delete;
  CupsConnection& operator=(const CupsConnection&) = delete;

  http_t* get() const { return http_; }
  explicit operator bool() const { return http_ != nullptr; }

 private:
  http_t* http_ = nullptr;
};

}  // namespace zelta
