#!/usr/bin/env bash
# The .deb as a user gets it: built by CPack, its dependencies resolved by apt
# (without installing), unpacked into a scratch root, and the unpacked program
# started in a real X server without a CJK font, which also proves the xcb
# plugin it depends on.
set -euo pipefail

build=$1
id=$2
version=$3
source=$4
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

# The metadata's release is the package's version on the sources' date, the
# one a release's SOURCE_DATE_EPOCH gives: the last commit's, unless the
# caller sets it.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct 2>/dev/null || echo 1230768000)}
release="<release version=\"$version\" date=\"$(date -u -d "@$epoch" +%F)\"/>"
grep -qF "$release" "$work/root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metadata lacks $release: $(grep '<release ' "$work/root/usr/share/metainfo/$id.metainfo.xml")"
# The changelog and the manual page as Debian keeps them: gzipped, with no
# file name and no time in the header (flags and mtime zero), so that their
# bytes come from their text alone.
for gz in usr/share/doc/tovalin/changelog.gz usr/share/man/man1/tovalin.1.gz; do
    [ -f "$work/root/$gz" ] || fail "no $gz in the package"
    gzip -t "$work/root/$gz" || fail "$gz is not gzip"
    [ "$(od -An -tx1 -j3 -N5 "$work/root/$gz" | tr -d ' ')" = 0000000000 ] ||
        fail "$gz carries a name or a time in its header"
done
zcat "$work/root/usr/share/doc/tovalin/changelog.gz" | grep -q "^## \[$version\]" ||
    fail "the changelog has no entry for $version"

. "$(dirname "$0")/../e2e/window_session.sh"
without_cjk_fonts "$work"
start_window "$exe" "$work"
# It runs until closed: still up once it has drawn its form means it did not
# fail on the way to its first frame.
first_frame "$work/first.png" || fail "the program drew no form"
kill -0 "$app" 2>/dev/null || fail "the program quit on its own"
echo "window $wid up from the unpacked package"
