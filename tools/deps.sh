#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, and those named as
# arguments, when missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config ccache qt6-base-dev zlib1g-dev qt6-base-dev-tools
  libqt6opengl6-dev libgl-dev libboost-dev libgtest-dev libgmock-dev libbenchmark-dev
  libfontconfig-dev fontconfig fonts-dejavu-extra fonts-wqy-microhei python3 python3-ezdxf xvfb "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
