#!/bin/sh
# Renders the application icon share/icons/quillnest.svg to the PNG sizes
# of the hicolor theme. Needs rsvg-convert (Debian package librsvg2-bin).
# The PNGs are committed, so building the program does not need this.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
svg="$here/icons/quillnest.svg"
for size in 16 32 48 64 128 256; do
    out="$here/icons/hicolor/${size}x${size}/apps"
    mkdir -p "$out"
    rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio \
        --output "$out/quillnest.png" "$svg"
    echo "$out/quillnest.png"
done
