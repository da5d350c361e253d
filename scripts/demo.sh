#!/usr/bin/env bash
# Sets up the machine, builds the converter and runs it on the bundled
# sample of world cities: geodetic to MGRS, then to UTM.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target graticule_cli > /dev/null
echo "== examples/cities.txt, geodetic (WGS 84) to MGRS =="
./build/bin/graticule convert --from geodetic --to mgrs examples/cities.txt
echo
echo "== the same cities to UTM =="
./build/bin/graticule convert --from geodetic --to utm examples/cities.txt
