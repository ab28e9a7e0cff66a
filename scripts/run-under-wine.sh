#!/bin/sh
# Runs a Windows program under wine64 in a prefix of its own, without wine's
# diagnostics or its offers to install .NET and a browser engine, so that the
# program's own output is all that appears, and without copying the
# prefix's Start menu into this machine's. A new prefix is made first with
# the registry a stock one has: the browser engine, left out when programs
# run, still registers its file types (.html and .htm).
#
#   run-under-wine.sh PROGRAM [ARGUMENT...]
#   run-under-wine.sh wineserver [OPTION...]   the prefix's wine server (-k: end it, -w: wait for its end)
#   run-under-wine.sh copy FOLDER              a copy of the prefix made as FOLDER, which is not there yet
#   run-under-wine.sh up FOLDER SECONDS        FOLDER made a new copy of the machine's prefix, and its wine
#                                              server and services started, to stay up until SECONDS after
#                                              the last program ends
#   run-under-wine.sh down FOLDER              FOLDER's wine server ended with its programs, and FOLDER removed
#
# The prefix is WINEPREFIX, else the machine's, which is made once. A wine
# server serves one prefix: a test run keeps one up in a copy of its own (up,
# down), since one that another run shared would be ended under its programs
# when that run ended.
export WINEDEBUG=-all
machine=${XDG_CACHE_HOME:-$HOME/.cache}/octaro-wine
export WINEPREFIX="${WINEPREFIX:-$machine}"
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="

# A prefix made, quietly, where it is not made yet.
made() {  # prefix
  [ -f "$1/system.reg" ] && return
  WINEPREFIX=$1 WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=" \
    /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
  WINEPREFIX=$1 WINEDLLOVERRIDES="mscoree,winemenubuilder.exe=" /usr/lib/wine/wine64 regsvr32 /s mshtml.dll >/dev/null 2>&1
}

# A copy of a prefix. A wine server of the prefix saves its registry now and
# then, through a file that it renames: a copy that meets one fails, and is
# made again.
copy() {  # prefix, new folder
  for _ in 1 2 3 4 5; do
    error=$(cp -a "$1" "$2" 2>&1) && return
    rm -rf "$2"
  done
  echo "$error" >&2
  return 1
}

# A server of a prefix ended with its programs, if one is up.
end() { WINEPREFIX=$1 /usr/lib/wine/wineserver64 -k 2>/dev/null || true; }

case ${1:-} in
  wineserver)
    shift
    exec /usr/lib/wine/wineserver64 "$@"
    ;;
  copy)
    made "$WINEPREFIX"
    copy "$WINEPREFIX" "$2"
    exit
    ;;
  up)
    # Nothing else is removed: only a prefix, or a folder not there.
    if [ -e "$2" ] && [ ! -f "$2/system.reg" ]; then
      echo "run-under-wine.sh: $2 is there and is no wine prefix; not replaced" >&2
      exit 1
    fi
    # A server that a run cut short left there (on a display that may have
    # gone), then the copy it served.
    end "$2"
    rm -rf "$2"
    made "$machine"
    copy "$machine" "$2" || exit 1
    export WINEPREFIX="$2"
    # The copy is new, so its server can only be this one; one that does not
    # start is said, not passed over. The server keeps its standard error,
    # which would keep a caller's pipe open as long.
    if ! /usr/lib/wine/wineserver64 -p"$3" 2>/dev/null; then
      echo "run-under-wine.sh: no wine server could be started for $2" >&2
      exit 1
    fi
    # The services, started by the first program, keep its input and output
    # open: started here, they hold no caller's pipe, which would otherwise
    # see no end before the services do.
    exec /usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1
    ;;
  down)
    [ -f "$2/system.reg" ] || exit 0 # no prefix there
    end "$2"
    rm -rf "$2"
    exit
    ;;
esac
made "$WINEPREFIX"
exec /usr/lib/wine/wine64 "$@"
