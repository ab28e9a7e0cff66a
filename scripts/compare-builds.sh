#!/usr/bin/env bash
# Feeds one generated batch to octaro-levels from every build given and fails
# unless all of them write the same bytes (line ends aside; all write LF).
#
# usage: scripts/compare-builds.sh ROWS PROGRAM...
#   PROGRAM: a build's octaro-levels, or the script that starts it under an
#   emulator (build-arm64/run/octaro-levels).
set -euo pipefail
cd "$(dirname "$0")/.."
rows=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 tests/model/generate_rows.py "$rows" >"$work/rows.csv"

reference=
for program in "$@"; do
  output=$work/$(echo "$program" | tr / _).csv
  start=$EPOCHREALTIME
  status=0
  "$program" --batch --separator . <"$work/rows.csv" | sed 's/\r$//' >"$output" || status=$?
  seconds=$(awk "BEGIN { print $EPOCHREALTIME - $start }")
  # Status 1 says some rows failed, as some generated rows must.
  if [ "$status" -gt 1 ]; then
    echo "FAIL: $program exited with status $status" >&2
    exit 1
  fi
  printf '%-40s %7d rows  %s  %6.1f s\n' "$program" "$(wc -l <"$output")" "$(sha256sum <"$output" | cut -c1-16)" \
    "$seconds"
  if [ -z "$reference" ]; then
    reference=$output
  elif ! cmp -s "$reference" "$output"; then
    echo "FAIL: $program differs from $1:" >&2
    diff <(nl -ba "$reference") <(nl -ba "$output") | head -n 20 >&2
    exit 1
  fi
done
echo "all $# builds wrote the same $(wc -l <"$reference") rows"
