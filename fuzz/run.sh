#!/usr/bin/env bash
# Runs one fuzzer built by fuzz/build.sh.
#   fuzz/run.sh roster|race [SECONDS] [MORE SEED FOLDERS] [libFuzzer options]
# New inputs go to build-fuzz/corpus-NAME (seeded from fuzz/corpus/NAME);
# an input that fails is saved in build-fuzz/findings-NAME/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=${OUT_DIR:-$root/build-fuzz}
name=${1:-}
if [[ $name != roster && $name != race ]]; then
  echo "usage: fuzz/run.sh roster|race [SECONDS] [MORE SEED FOLDERS] [libFuzzer options]" >&2
  exit 2
fi
shift
seconds=600
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
mkdir -p "$out/corpus-$name" "$out/findings-$name"
# Seed folders as given from here; libFuzzer then runs in build-fuzz, where it
# writes its job logs (fuzz-N.log).
more=()
for arg in "$@"; do
  if [[ $arg != -* ]]; then arg=$(realpath "$arg"); fi
  more+=("$arg")
done
cd "$out"
exec "$out/${name}_fuzzer" "$out/corpus-$name" "$root/fuzz/corpus/$name" ${more[@]+"${more[@]}"} \
  -max_total_time="$seconds" -artifact_prefix="$out/findings-$name/"
