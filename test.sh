#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer (leaks checked) and
# UndefinedBehaviorSanitizer and runs the whole test suite there, caryo-monkey's three fixed seeds included;
# non-zero on any failure. The build lands in build-asan/, apart from the optimised build of run.sh (build/).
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

# -O1 keeps the sanitized program fast enough to test, -g1 gives the reports their lines at a third less
# compiling than full debug information; the test programs build at -O0 (cmake/CaryoTests.cmake). The
# environment of each test (suppressions, leak checking) comes from the build itself, so ctest run by hand in
# build-asan does the same. The benchmarks run once, all of them, on small inputs (CARYO_BENCH_REDUIT) and for
# the shortest time: to show that each runs to its end and the program ends cleanly, not to time them.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCARYO_SANITIZE=ON -DCARYO_CORE_ONLY=OFF -DCARYO_BUILD_TESTS=ON -DCARYO_BUILD_BENCH=ON \
  "${launcher[@]}" >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"
