#!/usr/bin/env bash
# Builds the screenshot tool and writes a picture of every window into build/screenshots/, under
# Xvfb at 1600x1200 (room for the 1600x1000 main window). Arguments go to the tool:
# --gtest_filter='DialogPicture.*' takes only the dialogs, --gtest_list_tests lists the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}" --target screenshots
xvfb-run -a -s "-screen 0 1600x1200x24" build/tests/screenshots "$@"
