# The graphics files as built, but GOTH.CHR empty.
cp "$PROGRAM_DATA"/*.BGI "$PROGRAM_DATA"/*.CHR "$WORK"/
: >"$WORK/GOTH.CHR"
