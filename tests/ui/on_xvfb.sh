#!/usr/bin/env bash
# Runs a window test on a private Xvfb with Qt's X11 platform, for what only
# X11 has: the selection besides the clipboard.
set -euo pipefail
work=$(mktemp -d)
xvfb=
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# shellcheck source=tests/smoke/xvfb.sh
source "$(dirname "$0")/../smoke/xvfb.sh"
start_xvfb "$work/xvfb.log"
status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
