#!/usr/bin/env bash
# The .deb as a user gets it: built by CPack, its dependencies resolved by apt
# (without installing), unpacked into a scratch root, and the unpacked program
# started in a real X server without a CJK font, which also proves the xcb
# plugin it depends on.
set -euo pipefail

build=$1
id=$2
version=$3
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

. "$(dirname "$0")/build_deb.sh"
build_deb "$build" "$work" "$version"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"

# Qt's libraries come from dpkg-shlibdeps; the plugin is loaded by name at
# run time, so nothing but the package can ask for it. The program brings
# its own font, so it asks for none.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for p in libqt6widgets6 qt6-qpa-plugins; do
    grep -Eq "(^|, )$p( |,|\$)" <<<"$depends" || fail "Depends lacks $p"
done
grep -Eq '(^|, )fonts-' <<<"$depends" && fail "Depends asks for a font"
# A misspelt or unknown dependency makes apt refuse the package.
apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt cannot install the package"; }

dpkg-deb -x "$deb" "$work/root"
exe=$work/root/usr/bin/tovalin
[ -x "$exe" ] || fail "no usr/bin/tovalin in the package"
[ -f "$work/root/usr/share/applications/$id.desktop" ] || fail "no desktop entry under usr/share"
# The font built into the program brings its licence notice.
copyright=$work/root/usr/share/doc/tovalin/copyright
[ -f "$copyright" ] || fail "no usr/share/doc/tovalin/copyright"
grep -q 'WenQuanYi Micro Hei' "$copyright" && grep -q 'Apache License, Version 2.0' "$copyright" ||
    fail "the copyright file lacks the font's licence notice"

. "$(dirname "$0")/../e2e/window_session.sh"
without_cjk_fonts "$work"
start_window "$exe" "$work"
# It runs until closed: still up once it has drawn its form means it did not
# fail on the way to its first frame.
first_frame "$work/first.png" || fail "the program drew no form"
kill -0 "$app" 2>/dev/null || fail "the program quit on its own"
echo "window $wid up from the unpacked package"
