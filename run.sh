#!/usr/bin/env bash
# Installs what is missing, builds Caryo (Release) and starts it on the sample documents.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCARYO_BUILD_TESTS=OFF -DCARYO_BUILD_BENCH=OFF >/dev/null
cmake --build build --target caryo
shopt -s nullglob
exec ./build/bin/caryo "$@" samples/*.XKyx
