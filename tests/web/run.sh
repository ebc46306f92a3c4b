#!/usr/bin/env bash
# Runs the browser tests (or, with --bench, the page's figures) against a built site.
#   tests/web/run.sh SITE_DIR [--bench]
# puppeteer-core comes from npm, installed once per lock file into a cache outside the clone.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site="$(cd "$1" && pwd)"
mode="${2:-test}"
cache="${XDG_CACHE_HOME:-${HOME:-$(echo ~)}/.cache}/snapfit-web"
key=$(cat "$here/package.json" "$here/package-lock.json" | sha256sum | cut -c1-16)
modules="$cache/npm-$key"
mkdir -p "$cache"
exec 9>"$modules.lock" # runs sharing the cache install once
flock 9
if [ ! -f "$modules/.complete" ]; then
  rm -rf "$modules"
  mkdir -p "$modules"
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  # No install scripts: the browser is Debian's chromium, nothing is downloaded.
  (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  touch "$modules/.complete"
fi
flock -u 9
export SNAPFIT_SITE="$site"
export SNAPFIT_NODE_MODULES="$modules/node_modules"
export SNAPFIT_SHOTS="${SNAPFIT_SHOTS:-$(dirname "$site")/shots}"
mkdir -p "$SNAPFIT_SHOTS"
if [ "$mode" = "--bench" ]; then
  exec node "$here/bench.mjs"
fi
exec node --test --test-concurrency=1 "$here"/*.test.mjs
