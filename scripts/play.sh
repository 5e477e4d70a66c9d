#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it (options go to the game).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target ombrel ombrel-save
exec build/src/app/ombrel "$@"
