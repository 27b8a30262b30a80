#!/usr/bin/env bash
# Runs lintian on the Debian package (no error, no warning may be left), then
# installs it with apt-get and checks it as installed:
#  - every shared library the four programs name belongs to a package of
#    its Depends field, and the installed README names every one of those
#    packages;
#  - zamo --version is the package's version;
#  - tests/install/check_layout.sh on /usr: the commands, the data directory
#    /usr/share/zamo, the desktop entry, the icon, the man pages, and a
#    scripted session of the installed /usr/bin/zamo-script;
# then purges it and every package its installation brought in, and checks
# that nothing of it is left. Needs root, or sudo; refuses to run where a
# zamo package is already installed (it would end up removed).
#   check_package.sh build-package/zamo_5.0-1_amd64.deb
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: check_package.sh PACKAGE.deb" >&2; exit 2; }
deb=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
zamo_install_missing "${ZAMO_PACKAGE_CHECK_PACKAGES[@]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq)

installed_packages() {
  dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' | awk '$1 == "ii" { print $2 }' | sort
}
# Whether dpkg knows a zamo package at all (installed, or its files or
# configuration left): not after a purge.
zamo_known() {
  case "$(dpkg-query -W -f='${db:Status-Abbrev}' zamo 2>/dev/null)" in
    '' | 'un'*) return 1 ;;
    *) return 0 ;;
  esac
}

if zamo_known; then
  echo "check_package.sh: a zamo package is installed here already; remove it first" >&2
  exit 2
fi

before=$(installed_packages)
added=()
remove_all() {
  if zamo_known || [ ${#added[@]} -gt 0 ]; then
    "${apt[@]}" purge zamo "${added[@]}" >/dev/null 2>&1 || true
  fi
}
trap remove_all EXIT

status=0
fail() { echo "FAIL: $*"; status=1; }

# lintian as Debian's archive would run it, with the package's own overrides
# (it says it would rather not run as root; the package is only read).
lintian_status=0
lintian_report=$(lintian --fail-on error,warning "$deb" 2>&1) || lintian_status=$?
grep -v 'running with root privileges' <<<"$lintian_report" || true
[ "$lintian_status" -eq 0 ] || fail "lintian finds errors or warnings in $(basename "$deb")"

start=$(date +%s)
"${apt[@]}" install --no-install-recommends "$deb" >/dev/null
mapfile -t added < <(comm -13 <(echo "$before") <(installed_packages) | grep -vx 'zamo\(:.*\)\?')
[ ${#added[@]} -eq 0 ] || echo "the package brought in: ${added[*]}"

depends=$(dpkg-query -W -f='${Depends}' zamo)
echo "Depends: $depends"
depended=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/:.*//; s/ //g' | sort -u)
for exe in /usr/bin/zamo /usr/bin/zamo-script /usr/bin/zamo-list /usr/bin/zamo-classe; do
  for soname in $(readelf -d "$exe" | sed -n 's/.*(NEEDED).*\[\(.*\)\].*/\1/p'); do
    # "pkg:arch, pkg2:arch: /path" lines: the packages holding a file of that name.
    owners=$(dpkg -S "*/$soname" 2>/dev/null | sed 's/: \/.*//; s/, /\n/g' | sed 's/:.*//' | sort -u)
    grep -qxFf <(echo "$depended") <<<"$owners" ||
      fail "$exe needs $soname (${owners//$'\n'/ }), which Depends does not name"
  done
done

# The README's list of what the package brings in is complete.
for package in $depended; do
  grep -qF "\`$package\`" /usr/share/doc/zamo/README.md ||
    fail "the installed README does not name the dependency $package"
done
version=$(dpkg-query -W -f='${Version}' zamo)
[ "$(/usr/bin/zamo --version)" = "zamo ${version%-*}" ] ||
  fail "zamo --version says \"$(/usr/bin/zamo --version)\", the package is $version"

"$root/tests/install/check_layout.sh" /usr || status=1

"${apt[@]}" purge zamo "${added[@]}" >/dev/null
added=()
! zamo_known || fail "dpkg still knows zamo after the purge"
for path in /usr/bin/zamo /usr/bin/zamo-script /usr/bin/zamo-list /usr/bin/zamo-classe /usr/share/zamo \
            /usr/share/applications/zamo.desktop /usr/share/icons/hicolor/scalable/apps/zamo.svg \
            /usr/share/man/man1/zamo.1.gz /usr/share/doc/zamo; do
  [ ! -e "$path" ] || fail "$path is left after the purge"
done
[ "$(installed_packages)" = "$before" ] || fail "the installed packages differ from before"
echo "installed, checked and removed in $(($(date +%s) - start)) s"
[ "$status" -eq 0 ] && echo "package ok"
exit "$status"
