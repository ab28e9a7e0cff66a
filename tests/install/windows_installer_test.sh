#!/usr/bin/env bash
# The Windows installer in a fresh wine prefix of its own: installed
# silently, per machine and per user; the files, the Start-menu shortcut and
# the Apps & Features entry are in place with the right values; the
# installed octaro-levels.exe prints the exact levels and the installed
# octaro.exe maps its welcome dialog; a silent uninstall leaves no file and
# no registry key of ours.
#
# usage: windows_installer_test.sh SETUP.EXE VERSION PUBLISHER   (on the tests' display)
set -euo pipefail
setup=$1
version=$2
publisher=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
app=
export WINEPREFIX=$work/prefix
cleanup() {
  kill "$app" 2>/dev/null || true
  wine wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
wine() { "$here/../../scripts/run-under-wine.sh" "$@"; }
# shellcheck source=tests/smoke/xvfb.sh
source "$here/../smoke/xvfb.sh"
fail() { echo "FAIL: $*"; exit 1; }
passed=0
pass() { passed=$((passed + 1)); echo "ok: $*"; }

wine wineboot --init >/dev/null 2>&1  # the prefix, made now rather than inside the first check
drive=$WINEPREFIX/drive_c
user=$(wine cmd /c echo %USERNAME% 2>/dev/null | tr -d '\r')
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Octaro'
value() {  # hive, name -> the value's data
  wine reg query "$1\\$key" /v "$2" /reg:64 2>/dev/null | tr -d '\r' | awk -v name="$2" '$1 == name { $1 = ""; $2 = ""; sub(/^  /, ""); print }'
}

# mode, command-line switch, folder, Start-menu folder, registry hive
check_mode() {
  local mode=$1 switch=$2 folder=$3 menu=$4 hive=$5
  wine "$setup" /S ${switch:+"$switch"} || fail "$mode: the installer failed"
  for file in octaro.exe octaro-levels.exe LICENSE.txt LICENSE-fonts.txt uninstall.exe; do
    [ -s "$folder/$file" ] || fail "$mode: no $file in $folder"
  done
  [ -s "$menu/Octaro.lnk" ] || fail "$mode: no Start-menu shortcut in $menu"
  [ "$(value "$hive" DisplayName)" = Octaro ] || fail "$mode: DisplayName is '$(value "$hive" DisplayName)'"
  [ "$(value "$hive" DisplayVersion)" = "$version" ] || fail "$mode: DisplayVersion is '$(value "$hive" DisplayVersion)'"
  [ "$(value "$hive" Publisher)" = "$publisher" ] || fail "$mode: Publisher is '$(value "$hive" Publisher)'"
  [[ "$(value "$hive" DisplayIcon)" == *'\octaro.exe,0' ]] || fail "$mode: DisplayIcon is '$(value "$hive" DisplayIcon)'"
  [ $(($(value "$hive" EstimatedSize))) -gt 1000 ] || fail "$mode: EstimatedSize is '$(value "$hive" EstimatedSize)'"
  pass "$mode: files, shortcut and the Apps & Features entry"

  levels=$(wine "$folder/octaro-levels.exe" --high 12 --low 10 --separator . --format csv | tr -d '\r' | tail -n 1)
  [ "$levels" = "2,10,11,11,11,11,11,11,12,12,12,13,13,14,14" ] || fail "$mode: the installed octaro-levels printed $levels"
  wine "$folder/octaro.exe" >/dev/null 2>&1 &
  app=$!
  wait_for_window "Welcome!" >/dev/null || fail "$mode: the installed octaro.exe did not show its welcome dialog"
  wine wineserver -k  # ends every program of the test's own prefix
  wait "$app" 2>/dev/null || true
  pass "$mode: the installed programs run"

  quiet=$(value "$hive" QuietUninstallString)
  [[ "$quiet" == *' /S' ]] || fail "$mode: QuietUninstallString is '$quiet'"
  # "<program>" <switches>, as Windows runs it. The uninstaller copies itself
  # away to delete itself, and returns first; once wine has ended (and written
  # its registry out) it is done.
  local program=${quiet#\"}
  program=${program%%\"*}
  read -r -a switches <<<"${quiet##*\" }"
  wine "$program" "${switches[@]}" || fail "$mode: the uninstaller failed"
  wine wineserver -w
  left=$(find "$folder" "$menu/Octaro.lnk" 2>/dev/null || true)
  [ -z "$left" ] || fail "$mode: the uninstall left $left"
  ours=$(grep -i 'octaro' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" || true)
  [ -z "$ours" ] || fail "$mode: the uninstall left in the registry: $ours"
  pass "$mode: a silent uninstall leaves no file and no registry key"
}

check_mode "per machine" "" "$drive/Program Files/Octaro" "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs" HKLM
check_mode "per user" /CurrentUser "$drive/users/$user/AppData/Local/Programs/Octaro" \
  "$drive/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs" HKCU
echo "$passed passed, 0 failed"
