# The empty Hercules screen is the golden one; after "G" and Escape the game
# goes on in the VGA's mode, on the VGA's empty screen.
set -e
python3 "$DATA/../png_compare.py" empty_hercules.png "$DATA/../golden/empty_hercules.png"
python3 "$DATA/../png_compare.py" detected.png "$DATA/../golden/empty_vga.png"
