#!/usr/bin/env bash
# Builds Snapfit twice (normal, and with AddressSanitizer + UndefinedBehaviorSanitizer),
# runs every test in both (the store's kill test among them), the worker-thread tests under
# ThreadSanitizer, then the bounded campaigns: the
# monkey under the sanitizer build and the five fuzz targets; then builds the browser version
# and plays it by touch in headless Chromium (scripts/web.sh test).
set -euo pipefail
cd "$(dirname "$0")"
# The browser build, npm and Chromium keep their caches in the home folder; a stripped environment
# may not name it.
export HOME="${HOME:-$(echo ~)}"
scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSNAPFIT_SANITIZE=ON -DSNAPFIT_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
# The code that starts threads of its own (art workers, the sound decoder, the store's writer)
# under ThreadSanitizer.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSNAPFIT_TSAN=ON -DSNAPFIT_BENCH=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target artloader_tests audio_tests engine_tests
TSAN_OPTIONS="suppressions=$PWD/tests/e2e/tsan.supp halt_on_error=1" build-tsan/tests/artloader_tests
# Without the suppressions: they stop ThreadSanitizer from seeing the locks SDL takes inside
# itself, and the device's callback runs under SDL's device lock.
TSAN_OPTIONS="halt_on_error=1" build-tsan/tests/audio_tests
TSAN_OPTIONS="halt_on_error=1" build-tsan/tests/engine_tests --gtest_filter='Prefs*'  # the store's writer
# Random play under the sanitizers, then the fuzz targets (template, store, script, deploy.json, art cache files).
scripts/monkey.sh
scripts/fuzz.sh
# The browser build, played by touch in headless Chromium.
scripts/web.sh test
echo "All tests passed (normal and sanitizer builds, and the browser build)."
