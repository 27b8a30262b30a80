# The empty game screen is the golden one.
set -e
python3 "$DATA/../png_compare.py" empty_cga.png "$DATA/../golden/empty_cga.png"
