#pragma once
// The result of an operation whose callers tell apart more than done and
// failed (a file from a newer program, a roster made anew): which outcome it
// was, and the message for the user where there is one. Where done or failed
// is all a caller needs, Status is the result instead.
//
//   auto [status, error] = HALVORaceDoc::Load(path, race);
//   if (status == HALVORaceDoc::LoadStatus::NewerFormat) ...
#include <string>

namespace zelta {

template <class Kind>
struct [[nodiscard]] Outcome {
  Kind status;
  std::string message;  // empty where there is nothing to tell
};

}  // namespace zelta
