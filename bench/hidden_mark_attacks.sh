#!/usr/bin/env bash
# Writes the attacked copies of one marked picture: ATTACKS.sh MARKED OUTDIR
# Each copy is named after its attack; the set is what a copier and a marketplace do to
# a photo (re-saving, shrinking, cropping, padding, screen grabs, turning, mirroring,
# levels), alone and chained. Needs ImageMagick's convert.
set -euo pipefail
in=$1 out=$2
mkdir -p "$out"
read -r w h < <(identify -format '%w %h\n' "$in")
c10() { echo "$((w * 8 / 10))x$((h * 8 / 10))+$((w / 10 + 13))+$((h / 10 + 7))"; }
c5() { echo "$((w * 9 / 10))x$((h * 9 / 10))+$((w / 20 + 5))+$((h / 20 + 3))"; }
convert "$in" -quality 50 "$out/jpeg50.jpg"
convert "$in" -resize 800x800 -quality 75 "$out/800px-jpeg75.jpg"
convert "$in" -crop "$(c10)" +repage "$out/crop10.png"
convert "$in" -resize 800x800 -background white -gravity center -extent 800x800 "$out/pad800.png"
convert "$in" -filter Triangle -resize 75% "$out/screenshot75.png"
convert "$in" -background white -rotate 2 "$out/turn2.png"
convert "$in" -flop "$out/mirror.png"
convert "$in" -brightness-contrast 20x-20 "$out/bright20-contrast-20.png"
convert "$in" -crop "$(c5)" +repage -quality 70 "$out/crop5-jpeg70.jpg"
convert "$in" -flop -resize 800x800 -quality 75 "$out/mirror+800px-jpeg75.jpg"
convert "$in" -background white -rotate 2 -crop "$(c5)" +repage -quality 70 "$out/turn2+crop5-jpeg70.jpg"
