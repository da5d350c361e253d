#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine: GCC and clang
# (the suite is built with both; the fuzz targets need clang's runtime),
# CMake and pkg-config (the package tests consume the installed library with
# each), GoogleTest, Google Benchmark, the peers the tests compare with
# (PROJ with its data, GeographicLib, pyproj), pybind11, numpy, pytest,
# pandas and Dask for the Python package, matplotlib and mpmath for the
# accuracy page (bench/accuracy.py), help2man for the manual page, SLEEF for
# the vector kernels of the array interface, and every
# locale (a test rewrites the data files under a comma-decimal one). Skips the
# install when all is there.
#
#   scripts/setup.sh         everything
#   scripts/setup.sh demo    only what building the converter needs
set -euo pipefail

packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libproj-dev proj-bin proj-data libgeographiclib-dev geographiclib-tools
          clang libclang-rt-14-dev locales-all
          python3-dev python3-pip python3-setuptools python3-venv pybind11-dev python3-pybind11
          python3-numpy python3-pytest python3-pyproj python3-pandas python3-dask
          python3-distributed python3-matplotlib python3-mpmath help2man
          libsleef-dev)
if [ "${1:-}" = demo ]; then
  packages=(build-essential cmake)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
