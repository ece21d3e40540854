#!/usr/bin/env bash
# Runs one fuzz target of the checked build (scripts/dev.sh fuzz builds it).
#   fuzz/run.sh roster|race [SECONDS] [MORE SEED FOLDERS] [libFuzzer options]
# New inputs go to build-checked/fuzz/corpus-NAME (seeded from fuzz/corpus/NAME);
# an input that fails is saved in build-checked/fuzz/findings-NAME/, and the
# run exits non-zero.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=$(realpath -m "${BUILD_DIR:-$root/build-checked}")/fuzz
name=${1:-}
if [[ $name != roster && $name != race ]]; then
  echo "usage: fuzz/run.sh roster|race [SECONDS] [MORE SEED FOLDERS] [libFuzzer options]" >&2
  exit 2
fi
shift
if [ ! -x "$out/${name}_fuzzer" ]; then
  echo "fuzz/run.sh: $out/${name}_fuzzer is not built: run ./scripts/dev.sh fuzz first" >&2
  exit 2
fi
seconds=600
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
mkdir -p "$out/corpus-$name" "$out/findings-$name"
# Seed folders as given from here; libFuzzer then runs in the fuzz build
# folder, where it writes its job logs (fuzz-N.log).
more=()
for arg in "$@"; do
  if [[ $arg != -* ]]; then arg=$(realpath "$arg"); fi
  more+=("$arg")
done
cd "$out"
echo "fuzzing $name for $seconds s"
exec "$out/${name}_fuzzer" "$out/corpus-$name" "$root/fuzz/corpus/$name" ${more[@]+"${more[@]}"} \
  -max_total_time="$seconds" -artifact_prefix="$out/findings-$name/" -print_final_stats=1
