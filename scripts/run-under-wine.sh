#!/bin/sh
# Runs a Windows program under wine64 in a prefix of its own, without wine's
# diagnostics or its offers to install .NET and a browser engine, so that the
# program's own output is all that appears.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/octaro-wine}"
exec /usr/lib/wine/wine64 "$@"
