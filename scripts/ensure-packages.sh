# Sourced by run.sh, test.sh and .ci/run: installs the Debian packages named in
# the arguments that are not installed yet, through sudo when not root.
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running Octaro needs.
OCTARO_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libglib2.0-dev libxcb1-dev libfontconfig-dev
  shared-mime-info libcli11-dev fonts-liberation)
# What the tests need on top.
OCTARO_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev python3 python3-xlib locales xvfb xdotool xclip openbox
  x11-utils desktop-file-utils appstream)
# What building the .deb needs on top of the build.
OCTARO_PACKAGE_PACKAGES=(dpkg-dev file)
