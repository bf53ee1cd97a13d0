#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; installs only what is missing.
set -euo pipefail
if (($# > 0)); then echo "install-deps.sh: takes no arguments (given: $*)" >&2; exit 2; fi

packages=(
  cmake ninja-build g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libstb-dev nlohmann-json3-dev libcli11-dev
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
  wine wine64 fonts-wine xvfb xserver-xorg-core xserver-xorg-video-dummy openbox trayer x11-utils x11-xserver-utils wmctrl xdotool imagemagick procps
  libx11-dev libxext-dev libxtst-dev libxrandr-dev libxft-dev libfontconfig-dev fonts-dejavu-core
  emscripten chromium firefox-esr
  zip unzip lintian fakeroot dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
