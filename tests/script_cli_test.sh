#!/usr/bin/env bash
# zamo-script's command line: a clock DOS cannot hold and a bad script line
# are refused (exit 2) before anything runs; the environment and the home
# directory never reach a scripted run (its drives are C:, A: and --drive).
#   script_cli_test.sh ZAMO_SCRIPT
set -u
runner=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/zamo-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

printf 'screen ran.txt\n' > ok.zs
for clock in "2200-01-01 00:00:00" "1979-12-31 23:59:59" "1994-02-30 10:00:00" \
             "1994-13-01 10:00:00" "1994-03-05 24:00:00" "99999999999-01-01 00:00:00"; do
  "$runner" --clock "$clock" ok.zs 2> err.txt
  status=$?
  [[ $status == 2 ]] || fail "--clock \"$clock\" gave exit $status"
  grep -q "bad --clock value" err.txt || fail "--clock \"$clock\": $(cat err.txt)"
done
[[ -e ran.txt ]] && fail "a refused clock still ran the script"
"$runner" --clock "2000-02-29 23:59:59" ok.zs || fail "a leap day was refused"
"$runner" --clock "2000-02-29 23:59:59.250" ok.zs || fail "milliseconds were refused"
for clock in "2000-02-29 23:59:59.25" "2000-02-29 23:59:59.2500" "2000-02-29 23:59:59.x"; do
  "$runner" --clock "$clock" ok.zs 2>/dev/null && fail "--clock \"$clock\" was taken"
done

printf 'screen ran.txt\nkey Enter\nwait 99999999999999999999\n' > bad.zs
rm -f ran.txt
"$runner" bad.zs 2> err.txt
status=$?
[[ $status == 2 ]] || fail "a bad line gave exit $status"
grep -q "line 3: bad command: MS must be a number from 0 to 86400000" err.txt ||
  fail "the message does not name the line: $(cat err.txt)"
[[ -e ran.txt ]] && fail "the script ran although a line was bad"

# The drive choice lists the drives in working order: only A:, B: and C:
# here, whatever the environment says.
mkdir home extra
cat > drives.zs <<'ZS'
until Z A M O   M E N U
key Enter
until UTILIZZO SUONO (SPEAKER)
key Space
until CAMBIO DISK DRIVE DI LAVORO:
expect 5 10 Disk Drive operativi: A,B,C 
ZS
HOME=$work/home ZAMO_DRIVE_D=$work/home ZAMO_DRIVE_E=$work/extra "$runner" drives.zs ||
  fail "a scripted run saw drives from the environment"
# print: the program's clock and the rest of the line on standard output, at
# once; after the end, the time of the end.
cat > print.zs <<'ZS'
until █
print the block
wait 1500
print  later, blanks kept 
ZS
printf 'until Z A M O   M E N U\nprint menu\nkey 3 Enter s\nend 0\nprint ended\n' > print_end.zs
"$runner" print.zs > out.txt
[[ $(cat out.txt) == $'0 the block\n1500  later, blanks kept ' ]] || fail "print wrote: $(cat out.txt)"
"$runner" print_end.zs > out.txt || fail "the print after the end failed"
read -r menu _ < <(sed -n 1p out.txt)
read -r ended label < <(sed -n 2p out.txt)
[[ $label == ended ]] && ((ended - menu > 3988)) || fail "print after the end wrote: $(cat out.txt)"
echo ok
