#!/usr/bin/env bash
# Installs what is missing, builds and stages the program in build/stage/, then starts it.
# Any arguments are passed to the program (for example a data file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
exec build/stage/V200/kxr10wlt "$@"
