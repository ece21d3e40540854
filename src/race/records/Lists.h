#pragma once
// The race's owning lists. Position n-1 holds record number n.
#include <memory>
#include <vector>

namespace zelta {

class HALVOPilot;
class HALVOPlane;

using PilotList = std::vector<std::unique_ptr<HALVOPilot>>;
using PlaneList = std::vector<std::unique_ptr<HALVOPlane>>;

}  // namespace zelta
