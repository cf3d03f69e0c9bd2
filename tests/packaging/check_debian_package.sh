#!/bin/sh
# Packs a finished build as a Debian package, checks what it holds and what
# it depends on, unpacks it into a scratch root and runs the unpacked
# korvane_batch on an unpacked example.
#   check_debian_package.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/*.deb)
contents=$(dpkg-deb --contents "$deb")
for file in \
    usr/bin/Korvane1 usr/bin/korvane_batch usr/bin/korvane_archive usr/libexec/korvane/Install \
    usr/libexec/korvane/korvane_batch_pictures \
    usr/share/applications/org.korvane.Korvane.desktop \
    usr/share/metainfo/org.korvane.Korvane.metainfo.xml \
    usr/share/mime/packages/org.korvane.Korvane.xml \
    usr/share/icons/hicolor/scalable/apps/org.korvane.Korvane.svg \
    usr/share/icons/hicolor/48x48/apps/org.korvane.Korvane.png \
    usr/share/korvane/Help/index.html usr/share/korvane/Help/pictures/01-bar-magnet-lines.png \
    usr/share/korvane/Tutorial/tutorial.pdf \
    usr/share/korvane/examples/01-bar-magnet.KVF usr/share/korvane/examples/01-bar-magnet.FL2 \
    usr/share/korvane/examples/01-bar-magnet.TLE; do
    echo "$contents" | grep -q " \./$file\$" || fail "not in the package: /$file"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6printsupport6 libc6; do
    echo "$depends" | grep -q "$library" || fail "no dependency on $library: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
info=$("$root/usr/bin/korvane_batch" info "$root/usr/share/korvane/examples/01-bar-magnet.KVF")
echo "$info" | grep -q '"title": "A bar magnet"' || fail "unexpected summary: $info"
"$root/usr/bin/korvane_batch" render "$root/usr/share/korvane/examples/07-magnetic-shielding.KVF" \
    --solve -o "$work/shielding.png" || fail "the unpacked korvane_batch could not render"
[ -s "$work/shielding.png" ] || fail "no picture"
echo "$(basename "$deb"): 1 passed, 0 failed"
