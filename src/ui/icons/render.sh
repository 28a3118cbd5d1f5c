#!/bin/sh
# Renders the bundled icons from src/*.svg into PNGs at a base size and at
# twice that size.  Needs rsvg-convert (Debian package librsvg2-bin).
# Run from anywhere:  sh src/ui/icons/render.sh
set -eu
cd "$(dirname "$0")"

render() {
    name=$1
    shift
    for size in "$@"; do
        rsvg-convert --width "$size" --height "$size" \
            --output "$name-$size.png" "src/$name.svg"
    done
}

# main toolbar buttons (52x52)
for name in write-chapter manage-chapters action-center; do
    render "$name" 48 96
done

# small list buttons (28x28)
for name in add-new edit duplicate remove; do
    render "$name" 24 48
done

# tree node images
for name in tree-chapter tree-scene tree-work; do
    render "$name" 20 40
done
