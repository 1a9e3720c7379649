#!/usr/bin/env bash
# Fails when clang-format would change a C++ source file of the repository. It runs clang-format 14,
# the version tools/install-deps.sh installs, so every machine gives the same answer.
# With --fix it formats those files instead.
#
# The files are git's list (tracked ones, and new ones git does not ignore) when the project is a git
# work tree of its own; a copy without git, or one that sits inside another project's work tree, takes
# every source file outside the build folders. Finding no file at all is a failure: a check of nothing
# must not pass.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd -P)
format=clang-format-14
if ! command -v "$format" >/dev/null; then
    echo "check-format: $format is missing; tools/install-deps.sh installs it" >&2
    exit 2
fi
top=$(git rev-parse --show-toplevel 2>/dev/null || true)
if [ -n "$top" ] && [ "$(cd "$top" && pwd -P)" = "$root" ]; then
    # A tracked file deleted in the work tree is no file to check. The names come NUL-separated and
    # as they are: one per line, git would quote a name with a byte outside printable ASCII
    # ("Gr\303\266\303\237e.cpp"), and the quoted name is no file.
    mapfile -d '' -t files < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' |
        while IFS= read -r -d '' file; do [ -f "$file" ] && printf '%s\0' "$file"; done | sort -zu)
else
    mapfile -d '' -t files < <(find . -path './build*' -prune -o -path './.git' -prune -o -type f \
        \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
fi
if [ "${#files[@]}" -eq 0 ]; then
    echo "check-format: found no C++ source file under $root" >&2
    exit 2
fi
if [ "${1:-}" = "--fix" ]; then
    "$format" -i "${files[@]}"
    exit 0
fi
if ! "$format" --dry-run -Werror "${files[@]}"; then
    echo "check-format: the files above differ from what .clang-format gives; tools/check-format.sh --fix formats them" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files as .clang-format gives them"
