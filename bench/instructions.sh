#!/bin/bash
# Instructions per point of every contender of graticule_bench, counted by
# callgrind: repeatable on a loaded machine, where times are not. Each
# contender runs POINTS and twice POINTS points after the same set-up; the
# difference over POINTS is its cost per point. Prints the counts and, per
# conversion, engine / module and engine / fastest peer.
#
#   bench/instructions.sh [BUILD_DIR]        (default: build)
#   POINTS=20000 JOBS=4 bench/instructions.sh build-bench
#
# JOBS contenders are counted at a time (default 4).
set -euo pipefail

build=${1:-build}
bench=$(cd "$build" && pwd)/bin/graticule_bench
points=${POINTS:-10000}
[ -x "$bench" ] || { echo "no $bench: build with -DGRATICULE_BUILD_BENCH=ON" >&2; exit 2; }
command -v valgrind > /dev/null || { echo "valgrind is needed" >&2; exit 2; }

count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bench" --count="$1" \
    --points="$2" 2>&1 >/dev/null | awk '/Collected/ { print $4 }'
}

# One line "conversion contender count" per benchmark, JOBS at a time.
measure() {
  local one two
  one=$(count "$1" "$points")
  two=$(count "$1" $((2 * points)))
  printf '%-26s %-20s %12d\n' "${1%%/*}" "${1#*/}" $(((two - one) / points))
}
export -f measure count
export bench points
printf '%-26s %-20s %12s\n' conversion contender instructions
"$bench" --benchmark_list_tests=true | grep -E '^[a-z0-9_]+/[a-z_]+$' | xargs -P "${JOBS:-4}" -I{} bash -c 'measure "$@"' _ {} \
  | sort -s -k1,1 > "${TMPDIR:-/tmp}/graticule_instructions.$$"
cat "${TMPDIR:-/tmp}/graticule_instructions.$$"
awk '
  { cost[$1, $2] = $3; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 }
    if ($2 != "engine" && $2 != "module" && (!($1 in best) || $3 < best[$1])) {
      best[$1] = $3; who[$1] = $2 } }
  END { print ""
    for (i = 1; i <= n; ++i) { c = order[i]
      printf "%-26s engine / module = %.2f, engine / fastest peer (%s) = %.2f\n", c,
        cost[c, "engine"] / cost[c, "module"], who[c], cost[c, "engine"] / best[c] } }' \
  "${TMPDIR:-/tmp}/graticule_instructions.$$"
rm -f "${TMPDIR:-/tmp}/graticule_instructions.$$"
