#!/usr/bin/env bash
# Builds the template-loader fuzzer with clang (libFuzzer + AddressSanitizer + UBSan) and runs it
# for a bounded time from the test fixtures as seeds. Exits non-zero on any finding; the input
# that caused it is left in the build folder as crash-*, leak-*, timeout-* or oom-*.
#   SNAPFIT_FUZZ_BUILD    build folder (default build-fuzz)
#   SNAPFIT_FUZZ_SECONDS  how long to fuzz (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SNAPFIT_FUZZ_BUILD:-build-fuzz}
seconds=${SNAPFIT_FUZZ_SECONDS:-60}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -gline-tables-only" \
  -DSNAPFIT_FUZZ=ON -DSNAPFIT_TESTS=OFF -DSNAPFIT_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target template_fuzz

seeds="$build/fuzz-seeds"
corpus="$build/fuzz-corpus"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus"
while IFS= read -r f; do cp "$f" "$seeds/$(echo "${f#tests/data/templates/}" | tr / _)"; done \
  < <(find tests/data/templates -name '*.json' | sort)

ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$build/fuzz/template_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=8192 \
  -dict=fuzz/template.dict -artifact_prefix="$build/" -print_final_stats=1 "$corpus" "$seeds"
