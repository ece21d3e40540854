#!/usr/bin/env bash
# Remakes the pictures of docs/guide.md from the demo folder: builds the
# programs, starts a virtual X server with a window manager, walks a race day
# through ZELTARace (build/src/guideshots) and photographs RosterTool.
# The pictures go to docs/images; commit them with the change they show.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

packages=(xvfb openbox x11-utils imagemagick fonts-dejavu-core)
# shellcheck source=scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages "${packages[@]}"

build=${BUILD_DIR:-$root/build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target guideshots RaceTool RosterTool report_pictures -j "$(nproc)"

work=$(mktemp -d)
display=${SCREENSHOT_DISPLAY:-:77}
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A fresh demo folder each time, so the pictures never show an earlier run's changes.
"$build/src/RaceTool" demo "$work/demo" >/dev/null
mkdir -p "$work/demo/html/img"
cp -r "$build/img/." "$work/demo/html/img/"

Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
HOME="$work" openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

out="$root/docs/images"
mkdir -p "$out"
export QT_QPA_PLATFORM=xcb
# The program's own settings stay untouched: it runs in a home of its own.
(cd "$work/demo" && HOME="$work" XDG_CONFIG_HOME="$work/config" "$build/src/guideshots" "$work/demo" "$out")

# RosterTool on the demo roster.
(cd "$work/demo" && HOME="$work" XDG_CONFIG_HOME="$work/config" "$build/src/RosterTool") &
tool=$!
pids+=($tool)
sleep 2
id=$(xwininfo -root -tree | awk '/\("RosterTool"/ && !found {print $1; found = 1}')
if [ -n "$id" ]; then
  import -window "$id" -frame "$out/14-rostertool.png"
else
  import -window root "$out/14-rostertool.png"
fi
echo "$out/14-rostertool.png"
