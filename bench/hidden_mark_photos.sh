#!/usr/bin/env bash
# Makes the photo set the invisible mark is measured on: PHOTOS.sh BENCH_INPUTS OUTDIR
# Crops of the shared photographs at several sizes and shapes, and product shots made
# here: objects on pure white, textured, smooth, small, dark and several at once.
set -euo pipefail
src=$1 out=$2
mkdir -p "$out"
p12=$src/photo12.jpg p24=$src/photo24.jpg
i=0
crop() {  # SOURCE GEOMETRY [RESIZE]
  i=$((i + 1))
  local name; name=$(printf '%s/photo%02d.jpg' "$out" "$i")
  [ -e "$name" ] || convert "$1" -crop "$2" +repage ${3:+-resize "$3"} -quality 92 "$name"
}
crop "$p12" 4000x3000+0+0
crop "$p12" 1600x1200+300+200
crop "$p12" 1200x1600+2100+900
crop "$p12" 1500x1500+1200+600
crop "$p12" 1920x1080+1700+1500
crop "$p12" 3000x2000+500+700 1800x1200
crop "$p24" 2400x1800+3000+1900
crop "$p24" 6000x4000+0+0 2000x1333
crop "$p24" 1000x1000+4200+300
crop "$p24" 3000x3000+100+900 1400x1400
crop "$p24" 2000x1500+2000+2400
crop "$p24" 1080x1920+4500+1200
crop "$p12" 2400x1800+1500+1100 1200x900
crop "$p24" 4000x3000+1800+900 2200x1650

shot() {  # NAME then convert arguments making it
  local name=$out/$1.png
  shift
  [ -e "$name" ] || convert "$@" "$name"
}
# A textured object (a bag cut from the photograph) filling the middle of a white square.
shot product-bag -size 1600x1600 xc:white \( "$p12" -crop 1000x1100+1400+700 +repage \
  \( -size 1000x1100 xc:black -fill white -draw "roundrectangle 40,120 960,1080 80,80" \
     -draw "ellipse 500,140 260,140 180,360" -fill black -draw "ellipse 500,140 180,80 180,360" \) \
  -alpha off -compose copy_opacity -composite \) -gravity center -compose over -composite
# A smooth bottle: a shaded gradient with a label.
shot product-bottle -size 1200x1600 xc:white \( -size 420x1200 gradient:"#3a6ea5-#9cc3e8" \
  \( -size 420x1200 xc:black -fill white -draw "roundrectangle 0,260 419,1199 60,60" \
     -draw "rectangle 150,0 270,300" \) -alpha off -compose copy_opacity -composite \) \
  -gravity center -compose over -composite -fill "#f4efe0" -draw "rectangle 420,900 780,1200" \
  -fill "#202020" -pointsize 60 -annotate +0+260 "AQUA" 
# A fabric shirt: plasma cloth in a shirt outline, small on the white.
shot product-shirt -size 1600x1200 xc:white \( -seed 7 -size 700x800 plasma:tan-brown -blur 0x1 \
  \( -size 700x800 xc:black -fill white -draw "polygon 150,0 550,0 700,200 580,260 580,800 120,800 120,260 0,200" \) \
  -alpha off -compose copy_opacity -composite \) -gravity center -compose over -composite
# Several small round things with shading, far apart.
shot product-fruit -size 1600x1200 xc:white \
  \( -size 360x360 radial-gradient:"#ffb347-#c0501a" \( -size 360x360 xc:black -fill white -draw "circle 180,180 180,10" \) -alpha off -compose copy_opacity -composite \) -geometry +200+300 -compose over -composite \
  \( -seed 3 -size 420x420 plasma:red-darkred \( -size 420x420 xc:black -fill white -draw "circle 210,210 210,10" \) -alpha off -compose copy_opacity -composite \) -geometry +650+500 -compose over -composite \
  \( -size 300x300 radial-gradient:"#a8e063-#3d7a12" \( -size 300x300 xc:black -fill white -draw "circle 150,150 150,10" \) -alpha off -compose copy_opacity -composite \) -geometry +1150+250 -compose over -composite
# A dark leather shoe: dark texture, lower half.
shot product-shoe -size 1600x1200 xc:white \( -seed 11 -size 1100x500 plasma:"#2a1a10"-"#000000" -blur 0x0.7 \
  \( -size 1100x500 xc:black -fill white -draw "polygon 0,420 60,160 380,120 520,0 700,40 760,220 1100,330 1090,499 0,499" \) \
  -alpha off -compose copy_opacity -composite \) -geometry +250+500 -compose over -composite
# A watch face: fine printed detail on a metallic disc.
shot product-watch -size 1400x1400 xc:white \( -size 800x800 radial-gradient:"#e8e8e8-#6a6a6a" \
  -fill none -stroke "#202020" -strokewidth 6 -draw "circle 400,400 400,60" \
  -stroke "#303030" -strokewidth 3 -draw "line 400,400 400,150" -draw "line 400,400 580,470" \
  -fill "#101010" -stroke none -pointsize 44 -draw "text 370,130 '12'" -draw "text 385,700 '6'" \
  -draw "text 110,415 '9'" -draw "text 660,415 '3'" \
  \( -size 800x800 xc:black -fill white -draw "circle 400,400 400,20" \) -alpha off -compose copy_opacity -composite \) \
  -gravity center -compose over -composite
