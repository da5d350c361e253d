#!/bin/bash
# Initialize_Engine's time and the private memory of a process that has
# converted one point through Convert (bench/startup_probe.c), over RUNS
# processes run one after another: the median, fastest and slowest of each
# figure (milliseconds, kB), and the last process's private memory per
# mapping (it moves by a page or two from run to run).
#
# The library and the data files are synced first: a page of a file written
# less than vm.dirty_expire_centisecs ago (a fresh build) counts as dirty in
# every process that maps it until it reaches the disk.
#
#   bench/startup.sh [BUILD_DIR]        (default: build)
#   RUNS=21 bench/startup.sh build-bench
set -euo pipefail

build=${1:-build}
probe=$(cd "$build" && pwd)/bin/graticule_startup
runs=${RUNS:-21}
[ -x "$probe" ] || { echo "no $probe: build with -DGRATICULE_BUILD_BENCH=ON" >&2; exit 2; }

data=$(cd "$(dirname "$0")"/../data && pwd)
# The source tree's data, for a library that has no default directory.
export ELLIPSOID_DATA=${ELLIPSOID_DATA:-$data} DATUM_DATA=${DATUM_DATA:-$data}
export GEOID_DATA=${GEOID_DATA:-$data}
sync "$(dirname "$probe")"/../libgraticule.so* "$ELLIPSOID_DATA"/* "$DATUM_DATA"/* "$GEOID_DATA"/*
results=$(mktemp "${TMPDIR:-/tmp}/graticule_startup.XXXXXX")
last=$(mktemp "${TMPDIR:-/tmp}/graticule_startup.XXXXXX")
trap 'rm -f "$results" "$last"' EXIT
"$probe" > "$last"  # one untimed run: the data files into the page cache
for _ in $(seq "$runs"); do
  "$probe" > "$last"
  grep -vE '^(private_clean_dirty_kB_of|converted) ' "$last" >> "$results"
done
echo "$runs processes; load average $(cut -d' ' -f1-3 /proc/loadavg)"
awk '{ values[$1] = values[$1] " " $2; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
  END { for (i = 1; i <= n; ++i) { k = order[i]; m = split(substr(values[k], 2), v, " ")
      for (a = 1; a <= m; ++a) for (b = a + 1; b <= m; ++b) if (v[b] + 0 < v[a] + 0) { t = v[a]; v[a] = v[b]; v[b] = t }
      median = m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
      printf "%-22s median %s (min %s, max %s)\n", k, median, v[1], v[m] } }' "$results"
echo "private clean and dirty kB per mapping, last run:"
grep '^private_clean_dirty_kB_of ' "$last" | cut -d' ' -f2-
