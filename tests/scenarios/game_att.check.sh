# The empty game screen is the golden one.
set -e
python3 "$DATA/../png_compare.py" empty_att.png "$DATA/../golden/empty_att.png"
