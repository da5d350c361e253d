#!/usr/bin/env bash
# Sets up the machine, builds the project and runs every test: once in a
# normal build with the Python package's tests, once more under
# AddressSanitizer and UndefinedBehaviorSanitizer (any report fails the run),
# once more built with clang, then the fuzz targets for a short time each.
#
# Every suite runs even when an earlier one failed; the last line counts
# them all, "N passed, M failed" (the CTest tests, the Python tests and the
# fuzz runs; a build or an installation that fails counts as one failure),
# and the exit status is 0 only when nothing failed.
set -euo pipefail
cd "$(dirname "$0")/.."

passed=0
failed=0
logs=$(mktemp -d)
venv=$(mktemp -d)
# The summary is printed however the script ends; a step that stopped it
# with nothing counted as failed counts as one failure.
summary() {
  local status=$1
  rm -rf "$logs" "$venv"
  if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then failed=1; fi
  echo "$passed passed, $failed failed"
  if [ "$failed" -ne 0 ]; then exit 1; fi
  exit "$status"
}
trap 'summary $?' EXIT

# Runs a command with its output shown and kept in $logs/last.
run_logged() {
  "$@" 2>&1 | tee "$logs/last"
}

# A build step; a failure counts once and the caller skips what needs it.
built() {
  if "$@"; then return 0; fi
  failed=$((failed + 1))
  return 1
}

# The tests of one CTest build directory, counted from CTest's summary.
ctest_suite() {
  local directory=$1
  shift
  run_logged ctest --test-dir "$directory" --output-on-failure -j "$jobs" "$@" || true
  local line
  line=$(grep -E '[0-9]+ tests? failed out of [0-9]+' "$logs/last" | tail -n 1 || true)
  if [[ $line =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=$((failed + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
  else
    failed=$((failed + 1))  # CTest did not get to run the tests
  fi
}

# A pytest run, counted from its summary line ("3 failed, 40 passed, 1 error").
pytest_suite() {
  run_logged "$@" || true
  local line
  line=$(grep -E '[0-9]+ (passed|failed|errors?)' "$logs/last" | tail -n 1 || true)
  if [ -z "$line" ]; then
    failed=$((failed + 1))
    return
  fi
  local count word
  while read -r count word; do
    case $word in
      passed) passed=$((passed + count)) ;;
      failed | error | errors) failed=$((failed + count)) ;;
    esac
  done < <(grep -oE '[0-9]+ (passed|failed|errors?)' <<< "$line")
}

bash scripts/setup.sh
jobs=$(nproc)
# Debian's interpreter, which holds numpy, pyproj, pandas and Dask.
python=${PYTHON:-/usr/bin/python3}
if built cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPython3_EXECUTABLE="$python" \
     -DPYTHON_EXECUTABLE="$python" && built cmake --build build -j "$jobs"; then
  ctest_suite build

  # The Python package from the build tree, then as pip installs it from
  # this tree (no package index: everything comes from Debian's packages)
  # into a fresh virtual environment that sees them.
  PYTHONPATH="$PWD/build/python" pytest_suite "$python" -m pytest -q -p no:cacheprovider python/tests
  if built "$python" -m venv --system-site-packages "$venv" &&
     built "$venv/bin/pip" install -q --no-build-isolation --no-index ./python; then
    pytest_suite "$venv/bin/python" -m pytest -q -p no:cacheprovider python/tests
  fi
fi

# The same suite under the sanitizers, in a build directory of its own.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:print_stacktrace=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
# (The Python package is left out: an instrumented module cannot load into
# an uninstrumented interpreter.)
if built cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRATICULE_SANITIZE=ON \
     -DGRATICULE_BUILD_PYTHON=OFF && built cmake --build build-asan -j "$jobs"; then
  ctest_suite build-asan
fi

# The normal suite once more, built with clang: the project and its tests
# must build and pass with both compilers.
if CC=clang CXX=clang++ built cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo \
     -DGRATICULE_BUILD_PYTHON=OFF && built cmake --build build-clang -j "$jobs"; then
  ctest_suite build-clang
fi

# The threaded tests under ThreadSanitizer: transforms shared by threads
# while datums are defined and removed; any report fails the run.
export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1"
if built cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRATICULE_TSAN=ON \
     -DGRATICULE_BUILD_PYTHON=OFF && built cmake --build build-tsan -j "$jobs" --target engine_tests; then
  ctest_suite build-tsan -R 'ArrayThreads|ArrayInterface.Parallel'
fi

# Each fuzz target for a short time on its seeds, under the same sanitizers;
# fuzz/run.sh with a longer time runs them for real (see README, Fuzzing).
# A target that ends cleanly says "Done N runs"; the script stops at the
# first one that does not, which counts as the one failure.
fuzz_status=0
run_logged bash fuzz/run.sh 25 || fuzz_status=$?
passed=$((passed + $(grep -cE '^Done [0-9]+ runs' "$logs/last" || true)))
if [ "$fuzz_status" -ne 0 ]; then failed=$((failed + 1)); fi
