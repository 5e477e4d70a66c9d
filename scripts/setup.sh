#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, skipping what is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  # SDL_image only for the window backend's tests, which read JPEG fixtures.
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libcurl4-openssl-dev
  libpng-dev libjpeg62-turbo-dev libcpp-httplib-dev libcairo2-dev liblz4-dev
  fonts-dejavu-core xvfb xdotool xdg-utils xdg-user-dirs libnotify-bin imagemagick time jq openssl
  # The validators of the installed menu entry and AppStream metadata.
  appstream desktop-file-utils
  # Mono reads the saves and house-advert files the game writes back in the interop tests.
  mono-runtime mono-mcs
)
if [ "${OMBREL_WITH_FUZZ:-0}" = 1 ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
