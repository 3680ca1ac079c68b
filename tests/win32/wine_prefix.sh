#!/usr/bin/env bash
# Makes the tests' private Wine prefix: created once, then brought to the
# settings the tests expect. Safe to run again.
set -euo pipefail
export WINEPREFIX=$1
export WINEDEBUG=-all
export WINEDLLOVERRIDES=mscoree,mshtml=
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i
fi
wineserver -w
