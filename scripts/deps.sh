# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
# Debian packages the project needs, installed when missing (apt-get; sudo when not root).
POSY_PACKAGES=(
  build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev
  libcairo2-dev libpango1.0-dev fonts-dejavu-core
  libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev libsimdjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libfuzzer-14-dev
  xvfb xauth openssl
)

posy_install_deps() {
  local missing=()
  for p in "${POSY_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}
