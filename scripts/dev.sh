#!/usr/bin/env bash
# Set-up for a fresh Debian 12 machine: installs what the build uses, builds,
# then either starts the program in a demo folder (run), runs every test (test)
# or builds the Debian package (package) from a Release build folder of its
# own (PACKAGE_BUILD_DIR, build-release by default; PACKAGE_BUILD_TYPE=RelWithDebInfo
# adds a zeltarace-dbgsym .ddeb with the debug information) and runs lintian on it.
#
# test is also what CI runs: the format check, the build and every test, then
# the core tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and each fuzz target for a short while (FUZZ_SECONDS, 30 by default). Parts
# of it on their own: format (check; format --fix rewrites), sanitize, fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
what=${1:-test}

# Printing builds on libcups; its tests start their own cupsd with a cups-pdf
# queue and read the PDFs back with poppler's tools.
packages=(cmake ninja-build g++ qt6-base-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
          libcups2-dev cups printer-driver-cups-pdf poppler-utils
          # RosterTool's .xlsx and .ods files (the ZIP container and the XML), and the round
          # trip of its tables through a real spreadsheet program
          pkg-config libzip-dev libxml2-dev libreoffice-calc-nogui
          # names sorted by the user's locale collation
          libicu-dev
          # the live results' read-only HTTP server (src/live, RaceTool serve)
          # (its CMake files ask for Qt WebSockets' without the package depending on them)
          qt6-httpserver-dev libqt6httpserver6 qt6-websockets-dev
          # the live results' phone page tested in a real browser
          chromium
          # installing and packaging: the desktop entries, file types and the Debian package
          desktop-file-utils shared-mime-info libxml2-utils file dpkg-dev
          # the package's manual pages from the programs' --help, and its checks: Debian's
          # package checker and the AppStream validator
          help2man lintian appstream
          # kept report pages printed to PDF by a real browser, in the face the pages fall back to
          chromium fonts-dejavu-core
          # the QR code of the live results' address
          libqrencode-dev
          # guard rails: the format check, and the sanitizer and fuzz builds (clang's libFuzzer)
          clang clang-format libclang-rt-14-dev)
# shellcheck source=scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages "${packages[@]}"

build=${BUILD_DIR:-$root/build}
# The core built with clang and the sanitizers, with the fuzz targets.
checked=${CHECKED_BUILD_DIR:-$root/build-checked}

source_files() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -- '*.cpp' '*.h'
  else
    (cd "$root" && find src tests bench fuzz -name '*.cpp' -o -name '*.h')
  fi
}

check_format() {
  local files
  mapfile -t files < <(source_files)
  if [ "${1:-}" = --fix ]; then
    (cd "$root" && clang-format -i "${files[@]}")
    return
  fi
  if ! (cd "$root" && clang-format --dry-run --Werror "${files[@]}"); then
    echo "Files above differ from .clang-format: run ./scripts/dev.sh format --fix" >&2
    return 1
  fi
}

build_main() {
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" -j "$(nproc)"
}

build_checked() {
  CC=clang CXX=clang++ cmake -S "$root" -B "$checked" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZELTA_GUI=OFF -DZELTA_BENCH=OFF -DZELTA_FUZZ=ON
  cmake --build "$checked" -j "$(nproc)"
}

run_sanitized_tests() {
  # Any report fails the test that caused it; leaks too.
  (cd "$checked" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$(nproc)")
}

run_fuzzers() {
  local name
  for name in roster race; do
    BUILD_DIR="$checked" "$root/fuzz/run.sh" "$name" "${FUZZ_SECONDS:-30}"
  done
}

case "$what" in
  format)
    check_format "${2:-}"
    exit
    ;;
  sanitize)
    build_checked
    run_sanitized_tests
    exit
    ;;
  fuzz)
    build_checked
    run_fuzzers
    exit
    ;;
esac

if [ "$what" = package ]; then
  # Without the tests and benchmarks: the package needs only the programs.
  release=${PACKAGE_BUILD_DIR:-$root/build-release}
  cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE="${PACKAGE_BUILD_TYPE:-Release}" \
    -DZELTA_TESTS=OFF -DZELTA_BENCH=OFF
  cmake --build "$release" -j "$(nproc)"
  rm -f "$release"/*.deb "$release"/*.ddeb
  (cd "$release" && cpack -G DEB)
  shopt -s nullglob
  lintian --fail-on error,warning "$release"/*.deb "$release"/*.ddeb
  ls -1 "$release"/*.deb "$release"/*.ddeb
  exit
fi

[ "$what" != test ] || check_format
build_main

case "$what" in
  test)
    (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")
    build_checked
    run_sanitized_tests
    run_fuzzers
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
  *)
    echo "usage: $0 run|test|package|format [--fix]|sanitize|fuzz" >&2
    exit 2
    ;;
esac
