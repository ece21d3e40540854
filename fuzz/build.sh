#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, apart from the CMake build.
#   fuzz/build.sh            -> build-fuzz/roster_fuzzer, build-fuzz/race_fuzzer
# Run them with fuzz/run.sh (see the README).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=${OUT_DIR:-$root/build-fuzz}
cxx=${CXX_FUZZ:-clang++}
mkdir -p "$out"

flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root/src")
roster_srcs=("$root"/src/common/*.cpp "$root"/src/archive/*.cpp "$root/src/race/Roster.cpp"
  "$root/src/race/records/HALVOPilot.cpp" "$root/src/race/records/Classes.cpp")

"$cxx" "${flags[@]}" "${roster_srcs[@]}" "$here/roster_fuzzer.cpp" -o "$out/roster_fuzzer"
echo "built $out/roster_fuzzer"

race_srcs=("$root"/src/common/*.cpp "$root"/src/archive/*.cpp "$root/src/race/HALVORaceDoc.cpp"
  "$root/src/race/RaceRecordClasses.cpp" "$root"/src/race/records/*.cpp)
"$cxx" "${flags[@]}" "${race_srcs[@]}" "$here/race_fuzzer.cpp" -o "$out/race_fuzzer"
echo "built $out/race_fuzzer"
