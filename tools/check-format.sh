#!/usr/bin/env bash
# Fails when clang-format would change a C++ source file of the repository. It runs clang-format 14,
# the version tools/install-deps.sh installs, so every machine gives the same answer.
# With --fix it formats those files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
if ! command -v "$format" >/dev/null; then
    echo "check-format: $format is missing; tools/install-deps.sh installs it" >&2
    exit 2
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    # A copy without git: every source file outside the build folders.
    mapfile -t files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
fi
if [ "${1:-}" = "--fix" ]; then
    "$format" -i "${files[@]}"
    exit 0
fi
if ! "$format" --dry-run -Werror "${files[@]}"; then
    echo "check-format: the files above differ from what .clang-format gives; tools/check-format.sh --fix formats them" >&2
    exit 1
fi
