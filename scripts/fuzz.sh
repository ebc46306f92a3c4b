#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (libFuzzer + AddressSanitizer + UBSan): the template
# loader, the store file, the script reader, deploy.json and the art cache's files. Each target first replays the
# inputs that once broke it (fuzz/crashes/<target>/), then fuzzes for a bounded time from its
# seeds. Exits non-zero on any finding; the input is copied to fuzz/crashes/<target>/ to be
# kept as a fixture once the fault is mended.
#   SNAPFIT_FUZZ_BUILD    build folder (default build-fuzz)
#   SNAPFIT_FUZZ_SECONDS  how long to fuzz each target (default 45; the art file reader, a small
#                         one, a third of it)
#   SNAPFIT_FUZZ_TARGETS  which targets (default: "template prefs script deploy art")
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SNAPFIT_FUZZ_BUILD:-build-fuzz}
seconds=${SNAPFIT_FUZZ_SECONDS:-45}
targets=${SNAPFIT_FUZZ_TARGETS:-template prefs script deploy art}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -gline-tables-only" \
  -DSNAPFIT_FUZZ=ON -DSNAPFIT_TESTS=OFF -DSNAPFIT_BENCH=OFF >/dev/null
build_targets=()
for t in $targets; do build_targets+=("${t}_fuzz"); done
cmake --build "$build" -j "$(nproc)" --target "${build_targets[@]}"

# Seeds: what each reader is given in real use, plus a few hand-made ones.
seed_files() {
  case "$1" in
    template) find tests/data/templates -name '*.json' ;;
    prefs) find fuzz/seeds/prefs -type f ;;
    script) find assets/walkthroughs tests/data -name '*.jsonl' ;;
    deploy) echo assets/config/deploy.json; find fuzz/seeds/deploy -type f ;;
    art) find fuzz/seeds/art -type f ;;
  esac | sort
}
dict_of() { [ "$1" = template ] && echo "-dict=fuzz/template.dict" || true; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
for t in $targets; do
  exe="$build/fuzz/${t}_fuzz"
  kept="fuzz/crashes/$t"
  if [ -d "$kept" ] && compgen -G "$kept/*" >/dev/null; then
    mapfile -t old < <(find "$kept" -type f ! -name '*.md' | sort)
    if [ ${#old[@]} -gt 0 ]; then
      echo "== $t: replaying ${#old[@]} kept input(s)"
      "$exe" -runs=1 "${old[@]}" >"$build/$t-replay.log" 2>&1 || { cat "$build/$t-replay.log"; status=1; continue; }
    fi
  fi
  seeds="$build/fuzz-seeds-$t"
  corpus="$build/fuzz-corpus-$t"
  rm -rf "$seeds" "$build/$t-"crash-* "$build/$t-"leak-* "$build/$t-"timeout-* "$build/$t-"oom-*
  mkdir -p "$seeds" "$corpus"
  while IFS= read -r f; do cp "$f" "$seeds/$(echo "$f" | tr / _)"; done < <(seed_files "$t")
  secs=$seconds
  [ "$t" = art ] && secs=$(( (seconds + 2) / 3 ))
  echo "== $t: fuzzing for ${secs}s"
  if ! "$exe" -max_total_time="$secs" -rss_limit_mb=2048 -timeout=10 -max_len=8192 $(dict_of "$t") \
      -artifact_prefix="$build/$t-" -print_final_stats=1 "$corpus" "$seeds" >"$build/$t-fuzz.log" 2>&1; then
    tail -n 60 "$build/$t-fuzz.log"
    mkdir -p "$kept"
    for a in "$build/$t-"crash-* "$build/$t-"leak-* "$build/$t-"timeout-* "$build/$t-"oom-*; do
      [ -e "$a" ] && cp "$a" "$kept/" && echo "kept $kept/$(basename "$a") as a fixture: mend the fault, then commit it"
    done
    status=1
  else
    grep -E "^(Done|stat::number_of_executed_units)" "$build/$t-fuzz.log" || true
  fi
done
exit $status
