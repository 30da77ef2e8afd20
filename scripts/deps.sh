#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the desktop host need, when missing; given
# package names, installs those instead (the web build's own list, scripts/web-deps.sh).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang-format clang ccache
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libsqlite3-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  libpugixml-dev libcairo2-dev libpixman-1-dev libpng-dev libvorbis-dev libogg-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core php-cli
  universal-ctags
  fonts-ipafont-gothic
  default-jdk-headless xvfb libx11-dev libxtst-dev
  dpkg-dev lintian appstream haproxy curl
  clang libclang-rt-14-dev llvm lld
)
if [ $# -gt 0 ]; then
  PACKAGES=("$@")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
