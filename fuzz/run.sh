#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) in build-fuzz/
# and runs each one on its seed corpus for a bounded time.
#
#   fuzz/run.sh                  every target for 60 seconds
#   fuzz/run.sh 600              every target for 10 minutes
#   fuzz/run.sh 600 fuzz_data_files -jobs=4 -workers=4
#                                one target, extra options for libFuzzer
#
# New inputs that reach new code go to fuzz/corpus-work/<target>/ (not
# committed); the seeds in fuzz/corpus/<target>/ are only read. A crash, a
# leak, a timeout or a sanitizer report stops the target, leaves the input
# in build-fuzz/artifacts/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=(fuzz_grid_strings fuzz_data_files fuzz_convert_line fuzz_line_blocks
  fuzz_convert_arguments fuzz_definitions)
if [ $# -gt 0 ] && [[ "$1" != -* ]]; then
  targets=("$1")
  shift
fi

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DGRATICULE_SANITIZE=ON -DGRATICULE_FUZZ=ON -DGRATICULE_BUILD_TESTS=OFF > /dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1:print_stacktrace=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}"
mkdir -p build-fuzz/artifacts
for target in "${targets[@]}"; do
  work=fuzz/corpus-work/$target
  mkdir -p "$work"
  echo "== $target for ${seconds}s =="
  ./build-fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/"$target"- \
    "$@" "$work" fuzz/corpus/"$target"
done
