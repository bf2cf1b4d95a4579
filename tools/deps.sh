#!/usr/bin/env bash
# Installs the Debian 12 packages Trelvo needs to build and test, when missing.
set -euo pipefail
packages=(
  cmake g++ make ccache pkg-config
  qtbase5-dev qttools5-dev qttools5-dev-tools libqt5opengl5-dev
  libassimp-dev libfreetype-dev zlib1g-dev
  libopencv-core-dev libopencv-imgproc-dev libopencv-calib3d-dev libopencv-videoio-dev
  libgl1-mesa-dri libgl1-mesa-dev xvfb xauth fonts-open-sans
  fonts-noto-cjk
  python3 python3-ezdxf
  openssl libssl3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
