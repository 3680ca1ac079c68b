#!/usr/bin/env bash
# Redraws the committed bitmaps from icon.svg after the drawing changed, so
# that building never needs a drawing tool. Needs rsvg-convert (librsvg2-bin)
# and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"

rsvg-convert --width 256 --height 256 icon.svg --output icon-256.png
# Windows picks the size nearest to what it shows; small sizes are scaled
# down from the large bitmap rather than redrawn.
convert icon-256.png -define icon:auto-resize=256,48,32,16 tovalin.ico
