#!/usr/bin/env bash
# Zips what a folder holds so that the archive depends only on the files'
# names and bytes: entries in C order, rw-r--r-- whatever the umask, every
# time SOURCE_DATE_EPOCH (or 2009-01-01, when unset) written as UTC, and no
# owner or extra time fields.
#
#   zip-folder.sh <out.zip> <folder> [zip's options, e.g. -9]
set -euo pipefail
out=$(realpath -m "$1")
from=$2
shift 2

# zip stores a file's mode and time as it finds them, so it is given a copy
# that has the ones we want; the build's own files keep theirs.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp -R "$from/." "$stage/"
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
find "$stage" -exec touch -h -d "@${SOURCE_DATE_EPOCH:-1230768000}" {} +

rm -f "$out"
cd "$stage"
# Folders are listed as entries of their own, as every zipper does. -X: no
# owners or extended times; TZ: zip writes its times in local time.
find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | TZ=UTC zip -q -X "$@" "$out" -@
