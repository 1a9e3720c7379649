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
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    "$format" -i "${files[@]}"
    exit 0
fi
if ! "$format" --dry-run -Werror "${files[@]}"; then
    echo "check-format: the files above differ from what .clang-format gives; tools/check-format.sh --fix formats them" >&2
    exit 1
fi
