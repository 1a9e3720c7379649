#!/usr/bin/env bash
# Configures and builds Fathomix into ./build (or $FATHOMIX_BUILD_DIR) with CMake and Ninja.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${FATHOMIX_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
cmake --build "$build_dir"
