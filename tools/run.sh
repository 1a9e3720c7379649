#!/usr/bin/env bash
# Installs what is missing, builds Fathomix and starts the planner.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh "$@"
build_dir=${FATHOMIX_BUILD_DIR:-build}
planner="$build_dir/app/fathomix"
if [ ! -x "$planner" ]; then
    echo "Built without the user interface (FATHOMIX_UI=OFF): there is no planner to start."
    exit 0
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    exec xvfb-run -a "$planner"
fi
exec "$planner"
