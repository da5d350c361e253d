#!/usr/bin/env bash
# Sets up the machine, builds the project and runs every test: once in a
# normal build, once more under AddressSanitizer and UndefinedBehaviorSanitizer
# (any report fails the run), once more built with clang, then the fuzz
# targets for a short time each.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The same suite under the sanitizers, in a build directory of its own.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:print_stacktrace=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRATICULE_SANITIZE=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The normal suite once more, built with clang: the project and its tests
# must build and pass with both compilers.
CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-clang -j "$jobs"
ctest --test-dir build-clang --output-on-failure -j "$jobs"

# Each fuzz target for a short time on its seeds, under the same sanitizers;
# fuzz/run.sh with a longer time runs them for real (see README, Fuzzing).
bash fuzz/run.sh 40
