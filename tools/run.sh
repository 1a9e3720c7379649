#!/usr/bin/env bash
# Installs what is missing, builds Fathomix and starts the planner.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh "$@"
build_dir=${FATHOMIX_BUILD_DIR:-build}
planner="$build_dir/ui/fathomix"
if [ ! -x "$planner" ]; then
    echo "Built the libraries and tests. The planner's main window is not part of the build yet."
    exit 0
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    exec xvfb-run -a "$planner"
fi
exec "$planner"
