#!/usr/bin/env bash
# `cmake --install` into a scratch prefix, then the installed menu entry,
# metadata and icon checked with the tools desktops and software centres use.
set -euo pipefail

build=$1
id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

desktop=$prefix/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no desktop entry named $id.desktop"
# Hints count too: a clean entry prints nothing.
report=$(desktop-file-validate "$desktop" 2>&1) || true
[ -z "$report" ] || fail "desktop-file-validate: $report"

appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
# The tree check also needs the metadata's launchable to be the installed entry.
appstreamcli validate-tree --no-net "$prefix"

key() { sed -n "s/^$1=//p" "$desktop"; }
[ -x "$prefix/bin/$(key Exec)" ] || fail "Exec=$(key Exec) is not the installed program"
icon=$prefix/share/icons/hicolor/256x256/apps/$(key Icon).png
[ -f "$icon" ] || fail "Icon=$(key Icon) has no 256x256 bitmap"
format=$(identify -format '%m %wx%h' "$icon")
[ "$format" = "PNG 256x256" ] || fail "icon is $format, not a 256x256 PNG"
echo "installed and valid: $id"
