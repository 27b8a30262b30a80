set -e
python3 "$DATA/../png_compare.py" gameover_vga.png "$DATA/../golden/gameover_vga.png"
