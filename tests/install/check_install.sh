#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks what the desktop needs of it: the program, its menu
# entry, the day-file type and icons, the man page, the help pages, the licence, the changelog and the
# AppStream metainfo.
# usage: check_install.sh BUILD_DIR [CMAKE]
# Exit status: 0 all checked, 1 a check failed, 77 (skipped) when a tool for some check is missing
# and everything else passed.
set -uo pipefail

build=${1:?usage: check_install.sh BUILD_DIR [CMAKE]}
cmake=${2:-cmake}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

failures=0
skipped=()
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
skip() {
  echo "skipped: $*"
  skipped+=("$1")
}
have() { command -v "$1" >/dev/null 2>&1; }

if ! "$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
  cat "$prefix.log" >&2
  rm -f "$prefix.log"
  echo "FAIL: cmake --install $build" >&2
  exit 1
fi
rm -f "$prefix.log"

share=$prefix/share
hicolor=$share/icons/hicolor
type=application/x-mealwright-day

# ---- the files
[ -x "$prefix/bin/ath" ] || fail "bin/ath is missing or not executable"
[ -x "$prefix/libexec/mealwright/ath-gui" ] || fail "libexec/mealwright/ath-gui is missing or not executable"
metainfo=$share/metainfo/org.example.mealwright.metainfo.xml
for f in applications/mealwright.desktop mime/packages/mealwright.xml \
  icons/hicolor/scalable/apps/mealwright.svg man/man1/ath.1.gz doc/mealwright/README.md \
  doc/mealwright/copyright doc/mealwright/changelog.gz "${metainfo#"$share/"}"; do
  [ -s "$share/$f" ] || fail "share/$f is missing"
done
if [ -z "$(find "$share/doc/mealwright/help" -name '*.html' 2>/dev/null)" ]; then
  fail "no help pages in share/doc/mealwright/help"
fi

# Each icon is in the folder of its own size. PNG: the width and height are bytes 16 to 23.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
check_icons() {  # folder name, the sizes that must be there
  local kind=$1 name=$2
  shift 2
  for n in "$@"; do
    local f=$hicolor/${n}x$n/$kind/$name.png
    if [ ! -s "$f" ]; then
      fail "icon ${n}x$n/$kind/$name.png is missing"
    elif [ "$(png_size "$f")" != "${n}x$n" ]; then
      fail "icon ${n}x$n/$kind/$name.png is $(png_size "$f")"
    fi
  done
}
check_icons apps mealwright 16 22 24 32 48 64 128 256
check_icons mimetypes application-x-mealwright-day 16 32 48 64 128

# The entry names the icon and the type that are installed.
desktop=$share/applications/mealwright.desktop
grep -qx 'Exec=ath %f' "$desktop" || fail "the desktop entry does not run 'ath %f'"
grep -qx 'Icon=mealwright' "$desktop" || fail "the desktop entry's icon is not mealwright"
grep -qx "MimeType=$type;" "$desktop" || fail "the desktop entry does not open $type"
grep -qx 'Actions=today;' "$desktop" || fail "the desktop entry has no Today action"
grep -qx 'Exec=ath --today' "$desktop" || fail "the desktop entry's Today action does not run 'ath --today'"
grep -q "type=\"$type\"" "$share/mime/packages/mealwright.xml" || fail "the type file does not define $type"

# ---- the program and its man page
version=$("$prefix/bin/ath" --version 2>&1) || fail "ath --version failed: $version"
case "$version" in
  "ath (Mealwright) "*) ;;
  *) fail "ath --version said: $version" ;;
esac
# The newest release the metainfo and the changelog name is the program's own version.
number=${version##* }
grep -q "<release version=\"$number\"" "$metainfo" || fail "the metainfo has no release entry for $number"
gzip -dc "$share/doc/mealwright/changelog.gz" | head -n 1 | grep -qF "mealwright ($number)" ||
  fail "the changelog does not start with version $number"
grep -qF '<launchable type="desktop-id">mealwright.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch mealwright.desktop"
help=$("$prefix/bin/ath" --help 2>&1) || fail "ath --help failed"
# The installed ath finds the installed window program: the report of a missing day is the window
# program's refusal, not a failure to start it.
report=$(cd "$prefix" && "$prefix/bin/ath" --report missing.ffa --pdf out.pdf 2>&1)
grep -q '^ath: missing.ffa: cannot read' <<<"$report" || fail "ath --report did not reach the window program: $report"
man_text=$(gzip -dc "$share/man/man1/ath.1.gz")
# Every option of --help, as roff writes it (\- for each hyphen).
for option in $(grep -oE '(^|[ ,[])--?[a-z][a-z-]*' <<<"$help" | tr -d ' ,[' | sort -u); do
  grep -qF -- "${option//-/\\-}" <<<"$man_text" || fail "the man page does not list $option"
done
for file in ATH.INI userfood.txt fad.dat wt.dat dt.dat '*.ffa'; do
  grep -qF -- "$file" <<<"$man_text" || fail "the man page does not name $file"
done
if have man; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l -Tutf8 "$share/man/man1/ath.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the man page has formatting warnings: $warnings"
else
  skip "man (package man-db): the man page was not formatted"
fi

# ---- the desktop's own tools
if have appstreamcli; then
  out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
else
  skip "appstreamcli (package appstream)"
fi
if have desktop-file-validate; then
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || echo "desktop-file-validate: $out"
else
  skip "desktop-file-validate (package desktop-file-utils)"
fi

if ! have update-mime-database; then
  skip "update-mime-database (package shared-mime-info)"
elif ! have xdg-mime; then
  skip "xdg-mime (package xdg-utils)"
elif ! have gio; then
  # Without a desktop, xdg-mime asks file(1), which knows nothing of the shared MIME database.
  skip "gio (package libglib2.0-bin), which xdg-mime asks on a GNOME desktop"
else
  XDG_DATA_DIRS="$share" update-mime-database "$share/mime" || fail "update-mime-database $share/mime"
  grep -q 'MenuDay Document' "$share/mime/application/x-mealwright-day.xml" 2>/dev/null ||
    fail "the MIME database does not call the type \"MenuDay Document\""
  mkdir -p "$prefix/days" "$prefix/home"
  day=$prefix/days/monday.ffa
  printf '\006\000\377\377\000\000\004\000CDay' >"$day"
  found=$(env XDG_DATA_DIRS="$share" XDG_DATA_HOME="$prefix/home" XDG_CURRENT_DESKTOP=GNOME \
    xdg-mime query filetype "$day" 2>/dev/null)
  [ "$found" = "$type" ] || fail "xdg-mime query filetype $day said '$found', not $type"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures install check(s) failed" >&2
  exit 1
fi
if [ ${#skipped[@]} -gt 0 ]; then
  echo "the other install checks passed; skipped for want of: ${skipped[*]}"
  exit 77
fi
echo "install checks passed"
