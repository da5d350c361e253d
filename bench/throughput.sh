#!/bin/bash
# Whole-tool throughput: converts POINTS random geodetic points (default one
# million) to UTM and to MGRS with `graticule convert`, PROJ's cs2cs and
# GeographicLib's GeoConvert, RUNS times each in turn (default 5), and prints
# the median points per second, the speed-up of each --jobs value over the
# first, its efficiency per thread, the peak resident memory of each
# graticule run and the ratio graticule / each peer.
#
#   bench/throughput.sh [BUILD_DIR]        (default: build)
#   POINTS=10000000 RUNS=5 JOBS="1 2 4 8 0" PEERS=no bench/throughput.sh build-release
#
# JOBS lists the --jobs values to measure graticule with (default "1"; 0 is
# one thread a core). PEERS=no leaves out cs2cs and GeoConvert, which take
# minutes on ten million lines. cs2cs has no automatic UTM zone, so it
# projects every point into one zone, which costs it the same per point; it
# writes no MGRS.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
graticule=$(cd "$build" && pwd)/bin/graticule
points=${POINTS:-1000000}
runs=${RUNS:-5}
jobs_list=${JOBS:-1}
peers=${PEERS:-yes}
cores=$(nproc)
for variable in ELLIPSOID_DATA DATUM_DATA GEOID_DATA; do
  export "$variable=${!variable:-$here/../data}"
done

[ -x "$graticule" ] || { echo "no $graticule: build first" >&2; exit 2; }
have_cs2cs=""
have_geoconvert=""
if [ "$peers" != no ]; then
  have_cs2cs=$(command -v cs2cs || true)
  have_geoconvert=$(command -v GeoConvert || true)
fi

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

# Peak resident memory of one run of a command, in KiB.
peak_kib() {
  /usr/bin/time -o "$work/rss" -f %M "$@" < "$input" > /dev/null 2>&1 || true
  tail -1 "$work/rss"
}

load() { cut -d ' ' -f 1-3 /proc/loadavg; }

printf '%d points, %d runs each, median points per second; %d cores (nproc), load %s\n\n' \
  "$points" "$runs" "$cores" "$(load)"
printf '%-8s %-24s %14s %9s %11s %10s\n' target tool points/s speed-up efficiency "peak KiB"
for target in utm mgrs; do
  declare -A rates=() threads=() peaks=()
  names=()
  if ! echo "10 10" | "$graticule" convert --quiet --from geodetic --to "$target" > /dev/null 2>&1; then
    printf '%-8s %-24s %14s\n' "$target" graticule "not built"
    continue
  fi
  for jobs in $jobs_list; do
    if [ "$jobs" = 0 ]; then
      name="graticule --jobs 0 ($cores)"
      threads[$name]=$cores
    else
      name="graticule --jobs $jobs"
      threads[$name]=$jobs
    fi
    names+=("$name")
    command=("$graticule" convert --quiet --jobs "$jobs" --from geodetic --to "$target")
    rates[$name]=$(rate "${command[@]}")
    peaks[$name]=$(peak_kib "${command[@]}")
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
    speed_up=$(echo "${rates[$name]} / $base" | bc -l)
    if [ -n "${threads[$name]:-}" ]; then
      printf '%-8s %-24s %14.0f %9.2f %11.2f %10d\n' "$target" "$name" "${rates[$name]}" \
        "$speed_up" "$(echo "$speed_up / ${threads[$name]}" | bc -l)" "${peaks[$name]}"
    else
      printf '%-8s %-24s %14.0f %9.2f\n' "$target" "$name" "${rates[$name]}" "$speed_up"
    fi
  done
  for name in cs2cs GeoConvert; do
    [ -n "${rates[$name]:-}" ] || continue
    printf '%-8s graticule / %-12s %14s %9.2f\n' "$target" "$name" "" \
      "$(echo "$base / ${rates[$name]}" | bc -l)"
  done
  unset rates threads peaks
done

echo
echo "speed-up: points per second over those of the first graticule row;"
echo "efficiency: the speed-up over the row's threads (as over the first row's one)"
echo "load at the end: $(load)"
