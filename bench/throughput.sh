#!/bin/bash
# Whole-tool throughput: converts POINTS random geodetic points (default one
# million) to UTM and to MGRS with `graticule convert`, PROJ's cs2cs and
# GeographicLib's GeoConvert, and prints the median points per second of
# RUNS runs (default 5), the speed-up of each --jobs value over the first,
# its efficiency per thread, the peak resident memory of each graticule run
# and the ratio graticule / each peer. The contenders take turns within each
# run, so that a machine whose speed drifts touches them alike.
#
#   bench/throughput.sh [BUILD_DIR]        (default: build)
#   POINTS=10000000 RUNS=5 JOBS="1 2 4 8 0" SPLIT=8 PEERS=no bench/throughput.sh build-release
#
# JOBS lists the --jobs values to measure graticule with (default "1"; 0 is
# one thread a core). SPLIT=N adds N one-thread processes at once, each on
# an Nth of the input: what N cores of the machine give without any
# coordination, the ceiling for N threads. PEERS=no leaves out cs2cs and
# GeoConvert, which take minutes on ten million lines. cs2cs has no
# automatic UTM zone, so it projects every point into one zone, which costs
# it the same per point; it writes no MGRS.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
graticule=$(cd "$build" && pwd)/bin/graticule
points=${POINTS:-1000000}
runs=${RUNS:-5}
jobs_list=${JOBS:-1}
peers=${PEERS:-yes}
split=${SPLIT:-}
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

if [ -n "$split" ]; then
  split -n "l/$split" -d -a 3 "$input" "$work/part."
fi

# Runs one contender on the input, output discarded.
run_contender() {
  local name=$1 target=$2 part
  case $name in
    "graticule --jobs "*)
      local jobs=${name#graticule --jobs }
      "$graticule" convert --quiet --jobs "${jobs%% *}" --from geodetic --to "$target"
      ;;
    *" one-thread processes")
      for part in "$work"/part.*; do
        "$graticule" convert --quiet --jobs 1 --from geodetic --to "$target" < "$part" &
      done
      wait
      ;;
    cs2cs) cs2cs -r -f %.3f +proj=longlat +datum=WGS84 +to +proj=utm +zone=33 +datum=WGS84 ;;
    GeoConvert)
      if [ "$target" = utm ]; then GeoConvert -u -p 3; else GeoConvert -m -p 0; fi
      ;;
  esac < "$input" > /dev/null 2>&1
}

# Points per second of one run.
rate_of() {
  local start end
  start=$(date +%s.%N)
  run_contender "$@"
  end=$(date +%s.%N)
  echo "$points / ($end - $start)" | bc -l
}

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { printf "%.3f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Peak resident memory of one run of graticule, in KiB.
peak_kib() {
  /usr/bin/time -o "$work/rss" -f %M "$graticule" convert --quiet --jobs "$1" --from geodetic \
    --to "$2" < "$input" > /dev/null 2>&1 || true
  tail -1 "$work/rss"
}

load() { cut -d ' ' -f 1-3 /proc/loadavg; }

printf '%d points, %d runs each, median points per second; %d cores (nproc), load %s\n\n' \
  "$points" "$runs" "$cores" "$(load)"
printf '%-8s %-28s %14s %9s %11s %10s\n' target tool points/s speed-up efficiency "peak KiB"
for target in utm mgrs; do
  declare -A rates=() threads=() peaks=()
  names=()
  if ! echo "10 10" | "$graticule" convert --quiet --from geodetic --to "$target" > /dev/null 2>&1; then
    printf '%-8s %-28s %14s\n' "$target" graticule "not built"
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
    peaks[$name]=$(peak_kib "$jobs" "$target")
  done
  if [ -n "$split" ]; then
    name="$split one-thread processes"
    names+=("$name")
    threads[$name]=$split
  fi
  [ -n "$have_cs2cs" ] && [ "$target" = utm ] && names+=("cs2cs")
  [ -n "$have_geoconvert" ] && names+=("GeoConvert")
  for ((i = 0; i < runs; ++i)); do
    for name in "${names[@]}"; do
      rates[$name]+="$(rate_of "$name" "$target") "
    done
  done
  for name in "${names[@]}"; do rates[$name]=$(echo "${rates[$name]}" | median); done
  base=${rates[${names[0]}]}
  for name in "${names[@]}"; do
    speed_up=$(echo "${rates[$name]} / $base" | bc -l)
    if [ -n "${threads[$name]:-}" ]; then
      printf '%-8s %-28s %14.0f %9.2f %11.2f %10s\n' "$target" "$name" "${rates[$name]}" \
        "$speed_up" "$(echo "$speed_up / ${threads[$name]}" | bc -l)" "${peaks[$name]:-}"
    else
      printf '%-8s %-28s %14.0f %9.2f\n' "$target" "$name" "${rates[$name]}" "$speed_up"
    fi
  done
  for name in cs2cs GeoConvert; do
    [ -n "${rates[$name]:-}" ] || continue
    printf '%-8s graticule / %-16s %14s %9.2f\n' "$target" "$name" "" \
      "$(echo "$base / ${rates[$name]}" | bc -l)"
  done
  unset rates threads peaks
done

echo
echo "speed-up: points per second over those of the first row; efficiency: the"
echo "speed-up over the row's threads or processes (the first row being one thread)"
echo "load at the end: $(load)"
