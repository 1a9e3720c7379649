#!/usr/bin/env bash
# The format check checks the files it should, wherever the tree sits: each case builds a small project
# (the check script, the project's .clang-format and a few sources) in a temporary folder and says what
# the check must answer.
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd -P)
# Without the formatter (tools/install-deps.sh installs it) there is nothing to try: skipped.
command -v clang-format-14 >/dev/null || exit 77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

well=$'int main()\n{\n    return 0;\n}'
badly='int    main(  ) {return 0;}'

# A project at $1 with the check, the style and one well-formatted source.
project() {
    mkdir -p "$1/tools" "$1/src"
    cp "$here/tools/check-format.sh" "$1/tools/"
    cp "$here/.clang-format" "$1/"
    printf '%s\n' "$well" >"$1/src/good.cpp"
}

repository() {
    git -C "$1" init -q
    git -C "$1" -c user.name=t -c user.email=t@t add -A
    git -C "$1" -c user.name=t -c user.email=t@t commit -qm start
}

# expect NAME STATUS DIRECTORY [ARGS]: the check run in DIRECTORY ends with STATUS.
expect() {
    local name=$1 status=$2 dir=$3
    shift 3
    "$dir/tools/check-format.sh" "$@" >"$work/out" 2>&1
    local got=$?
    if [ "$got" -ne "$status" ]; then
        echo "FAILED: $name: the check ended with $got, not $status"
        sed 's/^/    /' "$work/out"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

# Inside another project's work tree, nothing of it tracked: the project's own files are checked.
project "$work/outer/inner"
repository "$work/outer"
git -C "$work/outer" rm -rq --cached inner
printf '%s\n' "$badly" >"$work/outer/inner/src/bad.cpp"
expect "a tree inside another work tree checks its files" 1 "$work/outer/inner"

# A work tree of its own: a new file git does not ignore is checked, and fixed by --fix; an ignored
# one and the build folders are not.
project "$work/own"
printf '/build*/\nignored.cpp\n' >"$work/own/.gitignore"
repository "$work/own"
mkdir -p "$work/own/build"
printf '%s\n' "$badly" >"$work/own/build/generated.cpp"
printf '%s\n' "$badly" >"$work/own/ignored.cpp"
expect "a tracked tree that is as formatted passes" 0 "$work/own"
printf '%s\n' "$badly" >"$work/own/src/new.cpp"
expect "a new file is checked" 1 "$work/own"
expect "--fix formats the new file" 0 "$work/own" --fix
expect "after --fix the tree passes" 0 "$work/own"
git -C "$work/own" rm -q --cached src/good.cpp
rm "$work/own/src/good.cpp"
git -C "$work/own" add src/new.cpp
git -C "$work/own" -c user.name=t -c user.email=t@t commit -qm more
printf '%s\n' "$well" >"$work/own/src/other.cpp"
git -C "$work/own" add src/other.cpp
rm "$work/own/src/other.cpp"
expect "a tracked file deleted in the work tree is passed over" 0 "$work/own"

# Names git would quote on a line of their own (bytes outside ASCII), and a name with a space, are
# files like any other, new or tracked.
mkdir -p "$work/own/import"
for name in 'import/Größe.cpp' 'src/two words.h'; do
    printf '%s\n' "$badly" >"$work/own/$name"
    expect "a new file named $name is checked" 1 "$work/own"
    git -C "$work/own" add "$name"
    expect "a tracked file named $name is checked" 1 "$work/own"
    expect "--fix ends well with $name" 0 "$work/own" --fix
    if (cd "$work/own" && clang-format-14 --dry-run -Werror "$name") >"$work/out" 2>&1; then
        echo "ok: --fix formats $name"
    else
        echo "FAILED: --fix left $name as it was"
        failures=$((failures + 1))
    fi
    expect "after --fix $name passes" 0 "$work/own"
done

# A copy without git checks every source outside the build folders.
project "$work/copy"
mkdir -p "$work/copy/build-x"
printf '%s\n' "$badly" >"$work/copy/build-x/generated.cpp"
expect "a copy without git that is as formatted passes" 0 "$work/copy"
printf '%s\n' "$badly" >"$work/copy/src/bad.h"
expect "a copy without git checks its files" 1 "$work/copy"
rm "$work/copy/src/bad.h"
printf '%s\n' "$badly" >"$work/copy/src/Größe und Maß.cpp"
expect "a copy without git checks a file whose name is not ASCII" 1 "$work/copy"

# No source at all: a check of nothing fails.
project "$work/empty"
rm "$work/empty/src/good.cpp"
expect "a tree without sources fails" 2 "$work/empty"
repository "$work/empty"
expect "a work tree without sources fails" 2 "$work/empty"

[ "$failures" -eq 0 ]
