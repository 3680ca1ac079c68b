#!/usr/bin/env bash
# Debian's policy checks on the .deb, every level down to pedantic: the test
# fails on any tag but those accepted below, each for a fact the project
# does not have, and on an accepted tag lintian no longer reports, so that
# the list stays the package's true account.
set -euo pipefail

build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

declare -A accepted=(
    # Debian's Maintainer field is "Name <e-mail>", and the project has no
    # e-mail address to give.
    [malformed-contact]=1
    # A native package's changelog.gz is read as a Debian changelog, whose
    # every entry is signed with the maintainer's e-mail address, the same
    # missing fact; it holds CHANGELOG.md, written for users.
    [syntax-error-in-debian-changelog]=1
)

. "$(dirname "$0")/build_deb.sh"
build_deb "$build" "$work" "$version"

# --fail-on none: the exit status says whether lintian ran, the tags what
# it found.
lintian --fail-on none --display-info --pedantic --display-experimental \
    "$deb" >"$work/lintian.txt" 2>"$work/lintian.err" ||
    { cat "$work/lintian.err"; fail "lintian did not run"; }
cat "$work/lintian.txt"

status=0
declare -A seen=()
while read -r level tag _; do
    seen[$tag]=1
    [ -n "${accepted[$tag]+set}" ] || { echo "FAIL: not accepted: $level $tag"; status=1; }
done < <(sed -n 's/^\([EWIPX]\): tovalin[^:]*: \([^ ]*\).*/\1 \2/p' "$work/lintian.txt")
for tag in "${!accepted[@]}"; do
    [ -n "${seen[$tag]+set}" ] || { echo "FAIL: $tag is no longer reported: drop it from the list"; status=1; }
done
exit $status
