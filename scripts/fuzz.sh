#!/usr/bin/env bash
# Builds the fuzz targets (libFuzzer with ASan and UBSan) and runs each one
# for the given number of seconds (30 by default); fails on any finding and
# names the input it saved. New inputs go to build-fuzz/corpus-<target>.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
source scripts/build-environment.sh
ensure_packages "${OCTARO_BUILD_PACKAGES[@]}" "${OCTARO_FUZZ_PACKAGES[@]}"
seconds=${1:-30}

cmake --workflow --preset fuzz >/dev/null
mkdir -p build-fuzz/crashes
for target in build-fuzz/fuzz/fuzz_*; do
  name=$(basename "$target")
  corpus=build-fuzz/corpus-$name
  log=build-fuzz/$name.log
  mkdir -p "$corpus"
  echo "-- $name"
  # No single allocation may pass 64 MB: what one batch row holds is bounded.
  status=0
  "$target" -max_total_time="$seconds" -max_len=256 -malloc_limit_mb=64 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/crashes/"$name"- "$corpus" "fuzz/seeds/${name#fuzz_}" >"$log" 2>&1 || status=$?
  # A sanitizer that reports and goes on would leave the status 0.
  if [ "$status" -ne 0 ] || grep -qE "runtime error|ERROR: (Address|Leak|Undefined)Sanitizer|invariant broken" "$log"; then
    grep -vE "^#[0-9]+" "$log" | tail -n 80
    echo "FAIL: $name found a fault; its input: $(ls build-fuzz/crashes/"$name"-* 2>/dev/null || echo 'see above')"
    exit 1
  fi
  grep -E "^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)" "$log"
done
