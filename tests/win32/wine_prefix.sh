#!/usr/bin/env bash
# Makes the tests' private Wine prefix: created once, then brought to the
# settings the tests expect (the Chinese font mapping of scripts/wine-fonts,
# so that captions draw as Chinese in the tests and screenshots). Safe to
# run again.
set -euo pipefail
export WINEPREFIX=$1
# No menu builder: it would write menu entries, icons and file associations
# for the prefix into the user's ~/.local/share and ~/.config.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
exec "$(dirname "$0")/../../scripts/wine-fonts"
