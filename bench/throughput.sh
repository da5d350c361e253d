#!/bin/bash
# Whole-tool throughput: converts POINTS random geodetic points (default one
# million) to UTM and to MGRS with `graticule convert`, PROJ's cs2cs and
# GeographicLib's GeoConvert, RUNS times each in turn (default 5), and prints
# the median points per second, the ratio graticule / each peer and the peak
# resident memory of the graticule process.
#
#   bench/throughput.sh [BUILD_DIR]        (default: build)
#   POINTS=200000 RUNS=3 JOBS="1 2 4 8" bench/throughput.sh build
#
# JOBS lists the --jobs values to measure graticule with (default "1").
# cs2cs has no automatic UTM zone, so it projects every point into one zone,
# which costs it the same per point; it writes no MGRS.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
graticule=$(cd "$build" && pwd)/bin/graticule
points=${POINTS:-1000000}
runs=${RUNS:-5}
jobs_list=${JOBS:-1}
for variable in ELLIPSOID_DATA DATUM_DATA GEOID_DATA; do
  export "$variable=${!variable:-$here/../data}"
done

[ -x "$graticule" ] || { echo "no $graticule: build first" >&2; exit 2; }
have_cs2cs=$(command -v cs2cs || true)
have_geoconvert=$(command -v GeoConvert || true)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input="$work/points.txt"
# Latitude and longitude in degrees, spread evenly over the area between
# 80 degrees south and 84 north.
awk -v n="$points" 'BEGIN {
  srand(20240601); pi = atan2(0, -1)
  s = sin(-79.9 * pi / 180); t = sin(83.9 * pi / 180)
  for (i = 0; i < n; ++i) {
    z = s + (t - s) * rand(); lat = atan2(z, sqrt(1 - z * z)) * 180 / pi
    printf "%.7f %.7f\n", lat, -180 + 360 * rand()
  }
}' > "$input"

# Seconds of wall-clock time a command takes on the input, output discarded.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" < "$input" > /dev/null 2>&1
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Median points per second of a command over the runs.
rate() {
  local i
  for ((i = 0; i < runs; ++i)); do
    echo "$points / $(seconds "$@")" | bc -l
  done | median
}

printf '%d points, %d runs each, median points per second\n\n' "$points" "$runs"
printf '%-8s %-24s %14s %10s\n' target tool points/s relative
for target in utm mgrs; do
  declare -A rates=()
  names=()
  if ! echo "10 10" | "$graticule" convert --quiet --from geodetic --to "$target" > /dev/null 2>&1; then
    printf '%-8s %-24s %14s\n' "$target" graticule "not built"
    continue
  fi
  for jobs in $jobs_list; do
    name="graticule --jobs $jobs"
    names+=("$name")
    jobs_option=()
    [ "$jobs" = 1 ] || jobs_option=(--jobs "$jobs")
    rates[$name]=$(rate "$graticule" convert --quiet "${jobs_option[@]}" --from geodetic --to "$target")
  done
  if [ -n "$have_cs2cs" ] && [ "$target" = utm ]; then
    names+=("cs2cs")
    rates[cs2cs]=$(rate cs2cs -r -f %.3f +proj=longlat +datum=WGS84 +to +proj=utm +zone=33 +datum=WGS84)
  fi
  if [ -n "$have_geoconvert" ]; then
    names+=("GeoConvert")
    if [ "$target" = utm ]; then
      rates[GeoConvert]=$(rate GeoConvert -u -p 3)
    else
      rates[GeoConvert]=$(rate GeoConvert -m -p 0)
    fi
  fi
  base=${rates[${names[0]}]}
  for name in "${names[@]}"; do
    printf '%-8s %-24s %14.0f %10.2f\n' "$target" "$name" "${rates[$name]}" \
      "$(echo "${rates[$name]} / $base" | bc -l)"
  done
  for name in cs2cs GeoConvert; do
    [ -n "${rates[$name]:-}" ] || continue
    printf '%-8s graticule / %-12s %14s %10.2f\n' "$target" "$name" "" \
      "$(echo "$base / ${rates[$name]}" | bc -l)"
  done
  unset rates
done

echo
echo "relative: points per second over those of the first graticule row"
# Peak resident memory of one converting process.
for target in utm mgrs; do
  /usr/bin/time -o "$work/rss" -f %M "$graticule" convert --quiet --from geodetic --to "$target" \
    < "$input" > /dev/null 2>&1 || true
  kb=$(tail -1 "$work/rss")
  printf 'peak resident memory, geodetic to %s: %d kB\n' "$target" "$kb"
done
