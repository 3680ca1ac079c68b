#!/usr/bin/env bash
# Runs a Windows test with HOME at a scratch folder that looks like a user's
# (~/.local/share and ~/.config present), and fails if the test left anything
# there: Wine's menu builder, for one, would write menu entries, icons and
# file types for every prefix and every shortcut an installer makes.
#   keeps_home.sh COMMAND [ARGUMENT...]
# The caller's WINEDLLOVERRIDES and XDG folders are dropped, so the test's own
# scripts must keep Wine out of the home folder, and the menu builder finds
# its folders under the scratch HOME, not elsewhere.
set -uo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.local/share" "$home/.config"
listing() { (cd "$home" && find . | LC_ALL=C sort); }
before=$(listing)

env -u WINEDLLOVERRIDES -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$home" "$@"
status=$?

after=$(listing)
if [ "$after" != "$before" ]; then
    echo "FAIL: the test changed its HOME:" >&2
    diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") |
        sed -n 's/^< /    gone: /p; s/^> /    new: /p' >&2
    [ $status -ne 0 ] || status=1
fi
exit $status
