#pragma once
// EXPECT_THAT(doc.Save(), IsOk()): on a result that is not done, the failure
// names what it was and why.
#include <gmock/gmock.h>

#include "common/Status.h"

namespace zelta {

MATCHER(IsOk, "is done") {
  if (arg.stopped()) *result_listener << "stopped";
  if (arg.failed()) *result_listener << "failed: " << arg.message();
  return arg.ok();
}

// EXPECT_THAT(HALVORaceDoc::Load(path, race), EndsAs(HALVORaceDoc::LoadStatus::Ok)):
// for results that tell more than done and failed; a mismatch shows the message.
MATCHER_P(EndsAs, status, "ends as expected") {
  if (!arg.message.empty()) *result_listener << "message: " << arg.message;
  return arg.status == status;
}

}  // namespace zelta
