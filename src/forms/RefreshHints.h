#pragma once

namespace zelta {

// The hints that go with a refresh of the race's windows (HALVORaceDoc::Notify).
inline constexpr int kHintRedraw = 0;   // redraw; the Pilots and Planes windows re-sort their rows
inline constexpr int kHintRebuild = 1;  // rows came or went: rebuild the list
inline constexpr int kHintTitle = 2;    // the race title may have changed: renew the caption, then redraw

}  // namespace zelta
