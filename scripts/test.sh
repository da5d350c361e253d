#!/usr/bin/env bash
# Sets up the machine, builds the project and runs every test: once in a
# normal build with the Python package's tests, once more under
# AddressSanitizer and UndefinedBehaviorSanitizer (any report fails the run),
# once more built with clang, then the fuzz targets for a short time each.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
# Debian's interpreter, which holds numpy, pyproj, pandas and Dask.
python=${PYTHON:-/usr/bin/python3}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPython3_EXECUTABLE="$python" \
  -DPYTHON_EXECUTABLE="$python"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The Python package from the build tree, then as pip installs it from this
# tree (no package index: everything comes from Debian's packages) into a
# fresh virtual environment that sees them.
PYTHONPATH="$PWD/build/python" "$python" -m pytest -q -p no:cacheprovider python/tests
venv=$(mktemp -d)
trap 'rm -rf "$venv"' EXIT
"$python" -m venv --system-site-packages "$venv"
"$venv/bin/pip" install -q --no-build-isolation --no-index ./python
"$venv/bin/python" -m pytest -q -p no:cacheprovider python/tests

# The same suite under the sanitizers, in a build directory of its own.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:print_stacktrace=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
# (The Python package is left out: an instrumented module cannot load into
# an uninstrumented interpreter.)
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRATICULE_SANITIZE=ON \
  -DGRATICULE_BUILD_PYTHON=OFF
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The normal suite once more, built with clang: the project and its tests
# must build and pass with both compilers.
CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRATICULE_BUILD_PYTHON=OFF
cmake --build build-clang -j "$jobs"
ctest --test-dir build-clang --output-on-failure -j "$jobs"

# The threaded tests under ThreadSanitizer: transforms shared by threads
# while datums are defined and removed; any report fails the run.
export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRATICULE_TSAN=ON
cmake --build build-tsan -j "$jobs" --target engine_tests
ctest --test-dir build-tsan --output-on-failure -j "$jobs" -R 'ArrayThreads|ArrayInterface.Parallel'

# Each fuzz target for a short time on its seeds, under the same sanitizers;
# fuzz/run.sh with a longer time runs them for real (see README, Fuzzing).
bash fuzz/run.sh 40
