#!/usr/bin/env bash
# Builds the converter and runs it on the bundled sample of world cities:
# geodetic to MGRS, then to UTM. On a Debian machine it first installs what
# building the converter needs (a C++ compiler and CMake) if any is missing.
# What the installation and the build print goes to build-demo/demo.log,
# shown only if they fail, so that the demo's own output is what you see.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build-demo
log=build-demo/demo.log
: > "$log"
# Runs a step quietly; on failure shows the log and stops.
quietly() {
  if ! "$@" >> "$log" 2>&1; then
    echo "demo: '$*' failed; its output, from $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
}
echo "Setting up and building the converter (output in $log) ..."
quietly bash scripts/setup.sh demo
# The converter alone: no tests, no Python package, so nothing more to install.
quietly cmake -S . -B build-demo -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGRATICULE_BUILD_TESTS=OFF -DGRATICULE_BUILD_PYTHON=OFF
quietly cmake --build build-demo -j "$(nproc)" --target graticule_cli
echo
echo "== examples/cities.txt, geodetic (WGS 84) to MGRS =="
./build-demo/bin/graticule convert --from geodetic --to mgrs examples/cities.txt
echo
echo "== the same cities to UTM =="
./build-demo/bin/graticule convert --from geodetic --to utm examples/cities.txt
echo
echo "The converter is ./build-demo/bin/graticule; try './build-demo/bin/graticule --help'."
