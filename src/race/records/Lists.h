#pragma once
// The race's owning lists. Position n-1 holds record number n.
#include <memory>
#include <vector>

class HALVOPilot;
class HALVOPlane;

using PilotList = std::vector<std::unique_ptr<HALVOPilot>>;
using PlaneList = std::vector<std::unique_ptr<HALVOPlane>>;
