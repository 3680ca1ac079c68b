#!/usr/bin/env bash
# Makes the tests' private Wine prefix: created once, then brought to the
# settings the tests expect. Safe to run again.
set -euo pipefail
export WINEPREFIX=$1
export WINEDEBUG=-all
# No Mono or Gecko to install, and no menu builder: it would write menu
# entries, icons and file associations for the prefix into the user's
# ~/.local/share and ~/.config.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i
fi
# The prefix has no Windows fonts. The window asks for Microsoft YaHei UI
# and Wine's own dialogs (the error box) for the classic dialog faces: map
# them all to the Linux CJK font (fonts-wqy-microhei), so Chinese captions
# draw as Chinese in the tests and screenshots. A test setting only.
for face in "Microsoft YaHei UI" "Microsoft YaHei" "MS Shell Dlg" "MS Shell Dlg 2" \
    "MS Sans Serif" "Tahoma"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ \
        /d "WenQuanYi Micro Hei" /f >/dev/null
done
wineserver -w
