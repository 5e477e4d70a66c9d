#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it (options go to the game).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Everything the install takes: the game, the save inspector and the icon.
cmake --build build -j "$(nproc)" --target ombrel ombrel-save ombrel-icon
exec build/src/app/ombrel "$@"
