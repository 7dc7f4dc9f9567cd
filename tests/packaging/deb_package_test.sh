#!/bin/sh
# The Debian package end to end: built by cpack from the build tree BUILD in the scratch folder
# WORK, its file list and Depends checked, lintian without errors, installed into and removed from
# a scratch root with dpkg, and a document of DATA recognised by its MIME type from the package's
# database. Usage: deb_package_test.sh BUILD WORK DATA
set -eu
build=$1 work=$2 data=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work" && mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work/out" -G DEB >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$work/out/vorlix_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb (found: $(ls "$work/out"))"

# The file list: programs in bin, helpers in libexec/vorlix, and the desktop integration.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/vrx /usr/bin/vrx-cli /usr/libexec/vorlix/vrx-cli-print-graph /usr/libexec/vorlix/vrx-cli-print.so \
         /usr/libexec/vorlix/vrx-cli-serial.so /usr/share/applications/vorlix.desktop /usr/share/mime/packages/vorlix.xml \
         /usr/share/icons/hicolor/16x16/apps/vorlix.png /usr/share/icons/hicolor/256x256/apps/vorlix.png \
         /usr/share/icons/hicolor/scalable/apps/vorlix.svg /usr/share/icons/hicolor/48x48/mimetypes/application-x-vorlix.png \
         /usr/share/icons/hicolor/scalable/mimetypes/application-x-vorlix.svg /usr/share/man/man1/vrx.1.gz \
         /usr/share/man/man1/vrx-cli.1.gz /usr/share/vorlix/help/index.html /usr/share/doc/vorlix/copyright; do
    grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
[ "$(grep -c '^/usr/bin/.' "$work/files")" = 2 ] || fail "bin holds more than vrx and vrx-cli: $(grep '^/usr/bin/.' "$work/files")"
grep -q '^/usr/share/doc/vorlix/help' "$work/files" && fail "the help pages are installed twice"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt runtime: $(dpkg-deb -f "$deb" Depends)"

# lintian: no errors (E: lines).
lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
if grep '^E:' "$work/lintian.txt"; then fail "lintian reports errors"; fi

# Unpacked: stripped programs that find their helpers and help pages, and a manual page with
# every command of vrx-cli.
dpkg-deb -x "$deb" "$work/x"
file -L "$work/x/usr/bin/vrx" "$work/x/usr/libexec/vorlix/vrx-cli-print.so" | grep -q 'not stripped' && fail "unstripped files"
"$work/x/usr/bin/vrx-cli" print "$data/terms_1_3.vlx" -o "$work/terms.pdf" || fail "vrx-cli print cannot find its module"
[ -s "$work/terms.pdf" ] || fail "no PDF"
zcat "$work/x/usr/share/man/man1/vrx-cli.1.gz" | grep -q 'vrx\\-cli reduce FILE' || fail "the manual page lacks the commands"

# The MIME database of the package: x.vlx by its name, a document without extension by its header,
# and the program that opens them.
mkdir -p "$work/xdg/mime/packages"
cp "$work/x/usr/share/mime/packages/vorlix.xml" "$work/xdg/mime/packages/"
XDG_DATA_HOME="$work/xdg" update-mime-database "$work/xdg/mime"
cp "$data/terms_1_3.vlx" "$work/x.vlx"
cp "$data/terms_1_3.vlx" "$work/noextension"
for f in x.vlx noextension; do
    type=$(cd "$work" && XDG_DATA_HOME="$work/xdg" XDG_DATA_DIRS=/usr/share xdg-mime query filetype "$f")
    [ "$type" = application/x-vorlix ] || fail "xdg-mime says $f is '$type'"
done
desktop-file-validate "$work/x/usr/share/applications/vorlix.desktop" || fail "desktop entry"
# Double-click: the desktop entry is the type's application.
mkdir -p "$work/xdg/applications" "$work/config"
cp "$work/x/usr/share/applications/vorlix.desktop" "$work/xdg/applications/"
update-desktop-database "$work/xdg/applications"
opener=$(XDG_DATA_HOME="$work/xdg" XDG_DATA_DIRS=/usr/share XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/config" \
         xdg-mime query default application/x-vorlix)
[ "$opener" = vorlix.desktop ] || fail "application/x-vorlix opens with '$opener'"

# dpkg in a scratch root: installed, then removed without a trace.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null --force-not-root --force-depends --force-script-chrootless -i "$deb" >"$work/dpkg.log" 2>&1 \
    || { cat "$work/dpkg.log"; fail "dpkg -i"; }
dpkg --root="$root" --force-not-root -L vorlix | grep -qx /usr/libexec/vorlix/vrx-cli-print-graph || fail "dpkg -L"
[ -x "$root/usr/bin/vrx-cli" ] || fail "not installed"
dpkg --root="$root" --log=/dev/null --force-not-root --force-script-chrootless -r vorlix >>"$work/dpkg.log" 2>&1 \
    || { cat "$work/dpkg.log"; fail "dpkg -r"; }
left=$(find "$root/usr" -mindepth 1 2>/dev/null | head -5)
[ -z "$left" ] || fail "dpkg -r left $left"
echo "deb package: $(basename "$deb"), $(wc -l <"$work/files") entries"
