#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, apart from the CMake build.
#   fuzz/build.sh            -> build-fuzz/roster_fuzzer, build-fuzz/race_fuzzer
# Run:  mkdir -p fuzz/corpus-run && build-fuzz/roster_fuzzer fuzz/corpus-run fuzz/corpus/roster -max_total_time=600
#       mkdir -p build-fuzz/corpus-race && build-fuzz/race_fuzzer build-fuzz/corpus-race fuzz/corpus/race -max_total_time=600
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
