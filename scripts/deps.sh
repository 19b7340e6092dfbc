# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
# Debian packages the project needs, installed when missing (apt-get; sudo when not root).
#   posy_install_deps build   what building and running the game needs (./play)
#   posy_install_deps test    that and the test tools (./test)
# Without apt-get (another distribution) the packages are listed for the reader to install
# with their own package manager, and the build goes on.
POSY_BUILD_PACKAGES=(
  build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev
  libcairo2-dev libpango1.0-dev fonts-dejavu-core
  libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev libsimdjson-dev
)
# Tests, benchmarks, fuzzing, the window tests' virtual display, the TLS test server, the
# compiler cache (the scaffold check rebuilds the tree in a copy), and the
# checks a distribution runs on the package.
POSY_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libfuzzer-14-dev
  gettext espeak-ng vorbis-tools
  xvfb xauth openssl ccache
  reuse desktop-file-utils appstream lintian file
)

posy_install_deps() {
  local wanted=("${POSY_BUILD_PACKAGES[@]}")
  [ "${1:-build}" = test ] && wanted+=("${POSY_TEST_PACKAGES[@]}")
  if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    echo "No apt-get on this machine. The build needs these packages (Debian's names; your"
    echo "distribution's may differ); install the missing ones with your package manager:"
    echo "  ${wanted[*]}"
    echo "Going on with the build: it stops at the first one that is missing."
    return 0
  fi
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}
