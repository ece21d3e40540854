#include "print/CupsConnection.h"

namespace zelta {

namespace {
// A server that is not there answers at once on the local socket; a remote
// one that does not answer must not hold the status line for long.
constexpr int kConnectMilliseconds = 3000;
}  // namespace

CupsConnection::CupsConnection() {
  http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMilliseconds,
                       nullptr);
}

CupsConnection::~CupsConnection() {
  if (http_) httpClose(http_);
}

}  // namespace zelta
