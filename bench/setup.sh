#!/bin/sh
# Installs what the benchmarks need: Google Benchmark and the two peers,
# PROJ (library, grids and cs2cs), GeographicLib (library and GeoConvert) and
# valgrind, which bench/instructions.sh counts instructions with.
set -e
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
  cmake g++ pkg-config libbenchmark-dev \
  libproj-dev proj-data proj-bin \
  libgeographiclib-dev geographiclib-tools valgrind
