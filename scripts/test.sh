#!/usr/bin/env bash
# Builds everything and runs every test: the full build (GUI tests under Xvfb), then the
# headless archive and platform tests again under AddressSanitizer and UBSan, then the fuzz
# corpus replay.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
(cd build && ctest --output-on-failure -j"$(nproc)")

cmake -S . -B build-asan -DOLM_HEADLESS=ON -DOLM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j"$(nproc)"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j"$(nproc)")
