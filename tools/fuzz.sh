#!/usr/bin/env bash
# Builds the libFuzzer programs with clang into ./build-fuzz and fuzzes one reader for a while.
#   tools/fuzz.sh <target> [seconds]      target: plan-document settings default-gases ini xml-nesting
#                                                 csp-reply dive-log lumo-stream language-module rich-text
#                                                 jet-logbook
# Starts from the seed corpus in fuzz/corpus/<target>; new inputs go to build-fuzz/corpus/<target>, so
# the committed corpus stays small. A crash is written to build-fuzz/crashes/: once the fault is
# fixed, add the file to fuzz/reproducers/<target>/, where the tests replay it on every run.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: tools/fuzz.sh <target> [seconds]}
seconds=${2:-60}
program=$(echo "$target" | sed -E 's/(^|-)([a-z])/\U\2/g')Fuzzer
build_dir=build-fuzz
CXX=${CXX:-clang++} cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFATHOMIX_FUZZ=ON -DFATHOMIX_UI=ON -DFATHOMIX_TESTS=OFF -DFATHOMIX_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target "$program"
mkdir -p "$build_dir/corpus/$target" "$build_dir/crashes"
inputs=("corpus/$target")
for dir in "fuzz/corpus/$target" "fuzz/reproducers/$target"; do
    [ -d "$dir" ] && inputs+=("$PWD/$dir")
done
# From the build folder, where the readers' error log goes.
cd "$build_dir"
"fuzz/$program" -max_total_time="$seconds" -artifact_prefix="crashes/$target-" "${inputs[@]}"
