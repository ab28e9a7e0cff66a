# shellcheck shell=bash disable=SC2034
# Sourced by the scripts that build and by .ci/run: installs the Debian
# packages named in the arguments that are not installed yet, through sudo
# when not root. A name may carry an architecture (qt6-base-dev:arm64); that
# architecture is added to dpkg first.
ensure_packages() {
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  local missing=() architectures=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    case $package in *:*) architectures+=("${package#*:}") ;; esac
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local architecture
  for architecture in $(printf '%s\n' "${architectures[@]}" | sort -u); do
    dpkg --print-foreign-architectures | grep -qx "$architecture" || "${sudo[@]}" dpkg --add-architecture "$architecture"
  done
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running Octaro needs.
OCTARO_BUILD_PACKAGES=(g++ cmake ninja-build ccache pkg-config qt6-base-dev libglib2.0-dev libxcb1-dev
  libfontconfig-dev shared-mime-info libcli11-dev libboost1.81-dev fonts-liberation)
# What building the tests needs on top (the package is made in the tree that
# the tests are built in).
OCTARO_TEST_BUILD_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev python3 python3-gmpy2)
# What running them needs on top.
OCTARO_TEST_PACKAGES=("${OCTARO_TEST_BUILD_PACKAGES[@]}" python3-xlib locales xvfb xauth xdotool xclip openbox x11-utils
  desktop-file-utils appstream)
# What building the .deb needs on top of the build and the tests.
OCTARO_PACKAGE_PACKAGES=(dpkg-dev file)
# Cross-building for ARM64 and running its tests: Debian's cross compiler,
# qemu-user, and the arm64 libraries through multiarch (Qt's tools stay
# the build machine's).
OCTARO_ARM64_PACKAGES=(g++-aarch64-linux-gnu qemu-user-static libc6:arm64 qt6-base-dev:arm64 qt6-qpa-plugins:arm64
  libglib2.0-dev:arm64 libxcb1-dev:arm64 libfontconfig-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64)
# Cross-building for Windows (with the fonts octaro.exe carries), running the
# tests under wine (with the fonts a stock wine has), and the installer;
# GoogleTest is built from Debian's sources.
OCTARO_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix fonts-liberation2 wine64 fonts-wine googletest nsis)
# The build with clang; the fuzz targets (clang's libFuzzer and sanitizers
# on top), the format check, and the package check on a bare Debian root.
OCTARO_CLANG_PACKAGES=(clang)
OCTARO_FUZZ_PACKAGES=("${OCTARO_CLANG_PACKAGES[@]}" libclang-rt-14-dev)
OCTARO_FORMAT_PACKAGES=(git clang-format shellcheck)
OCTARO_CHECK_PACKAGES=(lintian debootstrap)
# Building Qt for Windows from Debian's source (scripts/build-qt-windows.sh):
# the host's Qt tools, and what unpacks the source and runs Qt's header
# generator.
OCTARO_QT_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix cmake ninja-build qt6-base-dev-tools dpkg-dev perl xz-utils)
