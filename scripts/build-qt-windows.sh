#!/usr/bin/env bash
# Builds Qt for Windows x86-64 from Debian's own qtbase source, the version of
# the build machine's Qt tools (moc, uic and rcc are those), static, with only
# what Octaro needs, and prints the folder it is installed in. The result is
# cached outside the checkout, keyed by the source version and the options,
# so a machine builds it once; a build that stops half-way is never taken for
# a finished one, and a second caller waits for the build under way.
#
# usage: scripts/build-qt-windows.sh   (the packages it needs must be there:
#        OCTARO_QT_WINDOWS_PACKAGES in scripts/ensure-packages.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/scripts/build-environment.sh"

version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
# The compilers of cmake/toolchains/x86_64-w64-mingw32.cmake, written out
# here so that a change to the project's own build settings does not ask for
# a new Qt.
toolchain='set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)'
# Core, Gui, Widgets and Test with the windows platform plugin; Qt's own
# copies of zlib, PCRE2, HarfBuzz, FreeType and libpng. Debian's source lacks
# the pen-tablet header the plugin would want (wintab.h), and with OpenGL off
# dynamic GL must go too. GDI draws the text, as Qt 6.4 does by default on
# Windows: without Direct2D, Qt 6.4 would build the plugin's DirectWrite font
# database but not the part of it in QtGui.
#
# Everything Octaro does not use is left out, so that the build is short:
# the widgets, dialogs, image formats, text formats and painting back ends
# below. Kept: the widgets of the windows, their editors and tool window
# (lists, tables, spin and combo boxes) and what the file dialog of Save
# Levels needs (file system model, tree and list views, splitter, completer);
# PNG, XPM and XBM images; style sheets (-stylesheet); accessibility.
#
# Optimised for size, as Qt offers it (-optimize-size): the program spends
# its time in its own engine, built with its own options, and waits on the
# trader. octaro.exe is 13.5 MB instead of 18.9, and the build a little
# shorter.
options=(
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite=OFF -DFEATURE_directwrite3=OFF
  -DFEATURE_imageformatplugin=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_jpeg=OFF
)
unused=(
  # widgets and dialogs
  calendarwidget colordialog columnview commandlinkbutton datawidgetmapper datetimeedit dial dockwidget errormessage
  fontcombobox fontdialog graphicseffect graphicsview inputdialog keysequenceedit lcdnumber mdiarea progressbar
  progressdialog scroller sizegrip splashscreen statusbar style_windowsvista syntaxhighlighter tabbar tabwidget
  textbrowser textedit toolbox treewidget undoview wizard
  # image and text formats, painting back ends
  gif ico movie imageformat_ppm pdf picture textmarkdownreader textmarkdownwriter textodfwriter
  # the rest of Core and Gui that nothing here calls
  gestures hijricalendar islamiccivilcalendar jalalicalendar sessionmanager
  sharedmemory systemsemaphore systemtrayicon undocommand undogroup undostack whatsthis
)
for feature in "${unused[@]}"; do options+=("-DFEATURE_$feature=OFF"); done
# What has no switch and is never used is taken out of Qt's build files:
# HarfBuzz's font subsetter (seven units, among the slowest of the whole
# build; Qt never calls it) and the minimal and offscreen platforms (only the
# windows platform is linked in). Each is a file and the sed script for it.
trims=(
  src/3rdparty/harfbuzz-ng/CMakeLists.txt '/^ *src\/hb-subset/d'
  src/plugins/platforms/CMakeLists.txt '/add_subdirectory(\(minimal\|offscreen\))/d'
)
key=$(echo "$version" "${options[@]}" "$toolchain" "${trims[@]}" | sha256sum | cut -c1-12)
prefix=$(octaro_cache_dir)/qt6-windows-${version//[^0-9A-Za-z.]/_}-$key
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$prefix.work
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
log() { echo "qt-windows: $* ($(date +%T))" >&2; }

# The source through apt from the mirrors this machine already uses, checked
# against their signed indexes; the machine's own apt set-up is not touched.
log "fetching qt6-base $version"
# shellcheck disable=SC2016  # apt's own placeholders
apt-get indextargets --format '$(ORIGIN) $(REPO_URI) $(RELEASE) $(COMPONENT)' |
  awk '$1 == "Debian" { print "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]", $2, $3, $4 }' |
  sort -u >"$work/apt/sources.list"
apt=(apt-get -qq -o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
  -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache" -o Debug::NoLocking=1)
[ "$(id -u)" -ne 0 ] || apt+=(-o APT::Sandbox::User=root)
"${apt[@]}" update
(cd "$work" && "${apt[@]}" source --download-only "qt6-base=$version" >/dev/null)
dpkg-source --no-check -x "$work"/qt6-base_*.dsc "$work/source" >/dev/null
for ((i = 0; i < ${#trims[@]}; i += 2)); do
  file=$work/source/${trims[i]}
  sed "${trims[i + 1]}" "$file" >"$file.trimmed"
  if cmp -s "$file" "$file.trimmed"; then
    log "'${trims[i + 1]}' takes nothing out of ${trims[i]}"
    exit 1
  fi
  mv "$file.trimmed" "$file"
done

log "configuring"
echo "$toolchain" >"$work/toolchain.cmake"
cmake -S "$work/source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  "${options[@]}" >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log" >&2; exit 1; }

log "building (about 30 minutes on 2 cores alone, longer beside other work)"
cmake --build "$work/build" >"$work/build.log" 2>&1 || { grep -B2 -A20 -m1 'FAILED:' "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -n 20 "$work/install.log" >&2; exit 1; }
rm -rf "$work"
touch "$prefix/.complete"
# Builds for other sources or options are not needed any more.
find "$(dirname "$prefix")" -maxdepth 1 -name 'qt6-windows-*' ! -name "$(basename "$prefix")*" -exec rm -rf {} +
log "installed in $prefix ($(du -sh "$prefix" | cut -f1))"
echo "$prefix"
