#!/bin/bash
# Instructions per point of every contender of graticule_bench, counted by
# callgrind: repeatable on a loaded machine, where times are not. Each
# contender converts the first POINTS and then 2 * POINTS points of its table
# after the same set-up, in one process each; the difference over POINTS is
# its cost per point. For the array contender that is one graticule_convert
# call over POINTS points against one over 2 * POINTS, so its per-call cost
# cancels as the set-up does. Prints the counts and, per conversion, the
# array's overhead over the bare module, engine / module, and the engine's
# three ways against the fastest peer.
#
#   bench/instructions.sh [BUILD_DIR]        (default: build)
#   POINTS=10000 JOBS=4 bench/instructions.sh build-bench
#
# "array vector" is the array contender with its transform at the best
# vector level. JOBS contenders are counted at a time (default 4). POINTS
# up to 16384 keeps 2 * POINTS within one call of the table (32768 points).
#
#   PROFILE="nad27_to_wgs84/engine nad27_to_wgs84/array" bench/instructions.sh build-bench
#
# instead prints where the instructions of each named contender go: per
# function, its inclusive count per point (the same difference of two runs,
# function by function), the largest first, functions under 2 a point left
# out, TOP (default 40) at the most.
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
  printf '%-26s %-22s %12d\n' "${1%%/*}" "${1#*/}" $(((two - one) / points))
}
# Inclusive instructions per function of one run, "count<TAB>function".
functions() {
  local out
  out=$(mktemp "${TMPDIR:-/tmp}/graticule_callgrind.XXXXXX")
  valgrind --tool=callgrind --callgrind-out-file="$out" "$bench" --count="$1" --points="$2" \
    > /dev/null 2>&1
  callgrind_annotate --inclusive=yes --threshold=100 --show-percs=no --auto=no "$out" \
    | awk '/^ *[0-9][0-9,]* +[^ ]/ && !/PROGRAM TOTALS/ {
        count = $1; gsub(",", "", count); $1 = ""; sub(/^ +/, ""); print count "\t" $0 }'
  rm -f "$out"
}

if [ -n "${PROFILE:-}" ]; then
  for contender in $PROFILE; do
    echo "$contender: inclusive instructions per point by function"
    awk -F '\t' -v points="$points" '
      NR == FNR { one[$2] = $1; next }
      { per_point = ($1 - one[$2]) / points
        # Names without their file, object and parameters; main, the frames
        # below it and the harness left out.
        name = $2; sub(/ \[[^]]*\]$/, "", name); sub(/^(\?\?\?|[^ ]*\.[A-Za-z]+):/, "", name)
        if (per_point < 2 || name ~ /below main|libc_start|^0x|^main$|_Function_handler/) next
        gsub(/\(anonymous namespace\)/, "{anonymous}", name); sub(/\(.*$/, "", name)
        printf "%10.0f  %s\n", per_point, name }' \
      <(functions "$contender" "$points") <(functions "$contender" $((2 * points))) \
      | sort -k1,1nr | head -n "${TOP:-40}"
    echo
  done
  exit 0
fi

export -f measure count
export bench points
results=$(mktemp "${TMPDIR:-/tmp}/graticule_instructions.XXXXXX")
trap 'rm -f "$results"' EXIT
printf '%-26s %-22s %12s\n' conversion contender instructions
"$bench" --benchmark_list_tests=true | grep -E '^[a-z0-9_]+/[a-z_]+$' \
  | xargs -P "${JOBS:-4}" -I{} bash -c 'measure "$@"' _ {} | sort -s -k1,1 -k2,2 > "$results"
cat "$results"
awk '
  { cost[$1, $2] = $3; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 }
    if ($2 != "engine" && $2 != "module" && $2 != "module_many" && $2 != "array" &&
        $2 != "array_vector" &&
        (!($1 in best) || $3 < best[$1])) {
      best[$1] = $3; who[$1] = $2 } }
  END {
    print ""
    print "| conversion | module | array | array vector | engine | array over module | vector / array | engine / module | fastest peer | module / peer | array / peer | vector / peer | engine / peer |"
    print "|---|---|---|---|---|---|---|---|---|---|---|---|---|"
    for (i = 1; i <= n; ++i) { c = order[i]; m = cost[c, "module"]; a = cost[c, "array"]; e = cost[c, "engine"]
      v = cost[c, "array_vector"]
      peer = (c in best) ? sprintf("%s %d", who[c], best[c]) : "none"
      printf "| %s | %d | %d | %d | %d | %+.1f %% | %.2f | %.2f | %s |", c, m, a, v, e, 100 * (a - m) / m, v / a, e / m, peer
      if (c in best) printf " %.2f | %.2f | %.2f | %.2f |\n", m / best[c], a / best[c], v / best[c], e / best[c]
      else printf " | | | |\n" } }' "$results"
