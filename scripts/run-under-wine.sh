#!/bin/sh
# Runs a Windows program under wine64 in a prefix of its own, without wine's
# own diagnostics, so that the program's output is all that appears.
export WINEDEBUG=-all
export WINEPREFIX="${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/octaro-wine}"
exec /usr/lib/wine/wine64 "$@"
