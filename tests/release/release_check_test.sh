#!/usr/bin/env bash
# The release check on two tiny trees whose "release" takes seconds: one that
# writes the build's own date into a file must fail, with diffoscope's report
# naming that file and both builds kept; one with uncommitted changes must
# pass, and its build must have seen them. Without this, a check that lost
# reprotest's verdict, or built only the commit, would pass every real tree.
#
#   tests/release/release_check_test.sh SOURCE_DIR
set -euo pipefail
check=$(cd "${1:?the source folder}" && pwd)/scripts/release-check
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovalin-release-check-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A git tree with its own scripts/release, the given body, committed.
make_tree() {
    local tree=$scratch/$1
    mkdir -p "$tree/scripts"
    printf '#!/bin/sh\nset -e\nmkdir -p dist\n%s\n' "$2" >"$tree/scripts/release"
    chmod +x "$tree/scripts/release"
    echo committed >"$tree/message.txt"
    git -C "$tree" init -q
    git -C "$tree" add -A
    git -C "$tree" -c user.name=test -c user.email=test@invalid commit -q -m tree
    echo "$tree"
}

echo "# a build date written into a file"
tree=$(make_tree dated 'echo same >dist/same.txt; date +%s%N >dist/built-at.txt')
status=0
RELEASE_CHECK_DIR=$scratch/kept "$check" "$tree" >"$scratch/dated.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "the check exited $status, not 1"
grep -qx 'release: 1 passed, 1 failed' "$scratch/dated.log" || fail "no summary of one passed, one failed"
# diffoscope's heading for two files that differ: "--- A/dist/built-at.txt", "+++ B/...".
grep -Eq -- '--- .*/dist/built-at\.txt$' "$scratch/dated.log" || fail "diffoscope's report names no built-at.txt"
grep -q 'same.txt' "$scratch/kept/"*.diffoscope.out && fail "the report names a file that is the same"
for build in control experiment-1; do
    [ -f "$scratch/kept/$build/source-root/dist/built-at.txt" ] || fail "the $build build was not kept"
done
grep -q '^INFO:reprotest.build:FAKETIME variation' "$scratch/dated.log" || fail "the log names no clock variation"
[ "$failures" -eq 0 ] || sed 's/^/  | /' "$scratch/dated.log"

echo "# uncommitted changes reach both builds"
before=$failures
# The body is the fake release's, expanded when it runs.
# shellcheck disable=SC2016
tree=$(make_tree dirty 'grep -qx uncommitted message.txt; cat extra.txt >dist/extra.txt
[ -n "$(git status --porcelain)" ] && echo dirty >dist/marked.txt')
echo uncommitted >"$tree/message.txt"
echo untracked >"$tree/extra.txt"
status=0
RELEASE_CHECK_DIR=$scratch/kept-dirty "$check" "$tree" >"$scratch/dirty.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the check exited $status, not 0"
grep -qx 'release: 2 passed, 0 failed' "$scratch/dirty.log" || fail "no summary of two passed"
[ -e "$scratch/kept-dirty" ] && fail "a passing check kept its builds"
[ "$failures" -eq "$before" ] || sed 's/^/  | /' "$scratch/dirty.log"

[ "$failures" -eq 0 ] || exit 1
echo "both cases hold"
