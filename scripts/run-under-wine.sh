#!/bin/sh
# Runs a Windows program under wine64 in a prefix of its own, without wine's
# diagnostics or its offers to install .NET and a browser engine, so that the
# program's own output is all that appears, and without copying the
# prefix's Start menu into this machine's. A new prefix is made first with
# the registry a stock one has: the browser engine, left out when programs
# run, still registers its file types (.html and .htm).
#
#   run-under-wine.sh PROGRAM [ARGUMENT...]
#   run-under-wine.sh wineserver [OPTION...]   the prefix's wine server (-p: keep it up, -k: end it, -w: wait for its end)
#   run-under-wine.sh up SECONDS               the prefix's wine server and services started, to stay up until
#                                              SECONDS after the last program ends
#   run-under-wine.sh down                     the prefix's wine server ended with its programs, if one is up
export WINEDEBUG=-all
export WINEPREFIX="${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/octaro-wine}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=" /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
  WINEDLLOVERRIDES="mscoree,winemenubuilder.exe=" /usr/lib/wine/wine64 regsvr32 /s mshtml.dll >/dev/null 2>&1
fi
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
if [ "${1:-}" = up ]; then
  /usr/lib/wine/wineserver64 -p"$2" 2>/dev/null || true # or one is up already
  # The services, started by the first program, keep its input and output
  # open: started here, they hold no caller's pipe, which would otherwise
  # see no end before the services do.
  exec /usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1
fi
if [ "${1:-}" = down ]; then
  /usr/lib/wine/wineserver64 -k 2>/dev/null || true # or none is up
  exit 0
fi
if [ "${1:-}" = wineserver ]; then
  shift
  exec /usr/lib/wine/wineserver64 "$@"
fi
exec /usr/lib/wine/wine64 "$@"
