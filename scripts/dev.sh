#!/usr/bin/env bash
# Set-up for a fresh Debian 12 machine: installs what the build uses, builds,
# then either starts the program in a demo folder (run), runs every test (test)
# or builds the Debian package (package).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
what=${1:-test}

# Printing builds on libcups; its tests start their own cupsd with a cups-pdf
# queue and read the PDFs back with poppler's tools.
packages=(cmake ninja-build g++ qt6-base-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
          libcups2-dev cups printer-driver-cups-pdf poppler-utils
          # installing and packaging: the desktop entries, file types and the Debian package
          desktop-file-utils shared-mime-info libxml2-utils file dpkg-dev)
# shellcheck source=scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages "${packages[@]}"

build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"

case "$what" in
  test)
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
    ;;
  run)
    demo=${DEMO_DIR:-$root/demo}
    # The first time, a demo roster and a race in its third round to open.
    if [ ! -e "$demo/ZELTA_Pilots.HLV" ] && ! ls "$demo"/*.rwr >/dev/null 2>&1; then
      "$build/src/RaceTool" demo "$demo"
    fi
    mkdir -p "$demo/html/img"
    if [ -d "$build/img" ]; then cp -r "$build/img/." "$demo/html/img/"; fi
    cd "$demo"
    if [ -x "$build/src/ZELTARace" ]; then
      exec "$build/src/ZELTARace"
    elif [ -x "$build/src/RosterTool" ]; then
      exec "$build/src/RosterTool"
    else
      exec "$build/src/RaceTool" --help
    fi
    ;;
  package)
    cd "$build"
    cpack -G DEB
    ls -1 "$build"/*.deb
    ;;
  *)
    echo "usage: $0 run|test|package" >&2
    exit 2
    ;;
esac
