#!/bin/bash
# Instructions per point of every contender of graticule_vector_bench,
# counted by callgrind as bench/instructions.sh counts graticule_bench's:
# POINTS and 2 * POINTS points converted in one process each, the difference
# over POINTS.
#
#   bench/vector_instructions.sh [BUILD_DIR]      (default: build)
#
# FILTER, a Google Benchmark filter (a regular expression), counts only the
# contenders it matches: FILTER=_to_geodetic for the inverses.
set -euo pipefail

bench=$(cd "${1:-build}" && pwd)/bin/graticule_vector_bench
points=${POINTS:-10000}
[ -x "$bench" ] || { echo "no $bench: build with -DGRATICULE_BUILD_BENCH=ON" >&2; exit 2; }
command -v valgrind > /dev/null || { echo "valgrind is needed" >&2; exit 2; }

count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bench" --count="$1" \
    --points="$2" 2>&1 >/dev/null | awk '/Collected/ { print $4 }'
}

for contender in $("$bench" --benchmark_list_tests=true --benchmark_filter="${FILTER:-.}"); do
  one=$(count "$contender" "$points")
  two=$(count "$contender" $((2 * points)))
  printf '%-24s %-12s %6d\n' "${contender%%/*}" "${contender#*/}" $(((two - one) / points))
done
