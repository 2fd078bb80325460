#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite (caryo-monkey's three fixed seeds
# included); non-zero on any failure. A second build runs the Qt-free layers' tests under AddressSanitizer
# (leaks checked) and UndefinedBehaviorSanitizer; -DCARYO_CORE_ONLY=OFF there sanitizes the whole program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# The compiler cache, when there is one, spares a second run most of the compiling.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCARYO_BUILD_TESTS=ON -DCARYO_BUILD_BENCH=ON \
  "${launcher[@]}" >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# -O1 keeps the sanitized tests fast enough; the environment of each test (suppressions, leak checking)
# comes from the build itself (cmake/CaryoTests.cmake), so ctest run by hand in build-asan does the same.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCARYO_SANITIZE=ON -DCARYO_CORE_ONLY=ON -DCARYO_BUILD_TESTS=ON -DCARYO_BUILD_BENCH=OFF \
  "${launcher[@]}" >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"
