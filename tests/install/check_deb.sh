#!/usr/bin/env bash
# Checks the Debian package that `cpack -G DEB` made in BUILD_DIR: its control fields and contents,
# then, as root, installs it on this machine and runs the installed program. A package that was not
# installed before is removed again afterwards (MEALWRIGHT_KEEP_PACKAGE=1 keeps it).
# usage: check_deb.sh BUILD_DIR
# Exit status: 0 checked, 1 a check failed, 77 (skipped) without a package or, for the installation,
# without root.
set -uo pipefail

build=${1:?usage: check_deb.sh BUILD_DIR}
deb=$(ls -t "$build"/mealwright_*.deb 2>/dev/null | head -n 1)
if [ -z "$deb" ]; then
  echo "skipped: no mealwright_*.deb in $build (run ./dev.sh package)"
  exit 77
fi
echo "checking $deb"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

[ "$(dpkg-deb -f "$deb" Package)" = mealwright ] || fail "the package is not called mealwright"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 qt6-qpa-plugins libc6; do
  grep -q "\b$dep\b" <<<"$depends" || fail "Depends does not name $dep: $depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for f in ./usr/bin/ath ./usr/libexec/mealwright/ath-gui ./usr/share/applications/mealwright.desktop \
  ./usr/share/mime/packages/mealwright.xml ./usr/share/icons/hicolor/48x48/apps/mealwright.png \
  ./usr/share/icons/hicolor/48x48/mimetypes/application-x-mealwright-day.png \
  ./usr/share/man/man1/ath.1.gz ./usr/share/metainfo/org.example.mealwright.metainfo.xml \
  ./usr/share/doc/mealwright/copyright ./usr/share/doc/mealwright/changelog.gz; do
  grep -qxF "$f" <<<"$contents" || fail "the package does not hold $f"
done

if [ "$failures" -eq 0 ] && [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing the package needs root; its fields and contents are right"
  exit 77
fi

if [ "$failures" -eq 0 ]; then
  before=$(dpkg-query -W -f='${Status}' mealwright 2>/dev/null || true)
  if ! out=$(dpkg -i "$deb" 2>&1); then
    echo "$out" >&2
    fail "dpkg -i $deb (a missing dependency is installed with apt-get install -f)"
  else
    version=$(/usr/bin/ath --version 2>&1)
    case "$version" in
      "ath (Mealwright) "*) echo "installed: $version" ;;
      *) fail "/usr/bin/ath --version said: $version" ;;
    esac
    [ -f /usr/share/mime/application/x-mealwright-day.xml ] ||
      fail "the package's installation did not update the MIME database"
  fi
  if [ "$before" != "install ok installed" ] && [ "${MEALWRIGHT_KEEP_PACKAGE:-0}" != 1 ]; then
    dpkg -r mealwright >/dev/null || fail "dpkg -r mealwright"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures package check(s) failed" >&2
  exit 1
fi
echo "package checks passed"
