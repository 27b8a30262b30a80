#!/usr/bin/env bash
# Installs the Debian package with apt-get and checks it as installed:
#  - every shared library the three programs name belongs to a package of
#    its Depends field;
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

start=$(date +%s)
"${apt[@]}" install --no-install-recommends "$deb" >/dev/null
mapfile -t added < <(comm -13 <(echo "$before") <(installed_packages) | grep -vx 'zamo\(:.*\)\?')
[ ${#added[@]} -eq 0 ] || echo "the package brought in: ${added[*]}"

status=0
fail() { echo "FAIL: $*"; status=1; }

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
