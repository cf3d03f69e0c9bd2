#!/bin/sh
# Packs a finished build as a Debian package, checks what it holds and what
# it depends on, unpacks it into a scratch root and runs the unpacked
# korvane_batch on an unpacked example; with the Python the module was built
# for, the unpacked module runs the worked example of two wires.
#   check_debian_package.sh BUILD_DIR [PYTHON]
set -eu
build=$1
python=${2:-}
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

if [ -n "$python" ]; then
    modules=usr/lib/python3/dist-packages
    echo "$contents" | grep -q " \./$modules/korvane\.cpython-.*\.so\$" || fail "no Python module in /$modules"
    examples=usr/share/korvane/python/examples
    for example in wire_force air_gap_flux field_map; do
        echo "$contents" | grep -q " \./$examples/$example\.py\$" || fail "not in the package: /$examples/$example.py"
    done
    for package in python3 python3-numpy; do
        echo "$depends" | grep -Eq "(^|, )$package( |,|\$)" || fail "no dependency on $package: $depends"
    done
    # Installed, the module lies where this python3 looks without being told.
    "$python" -c "import sys; sys.exit('/$modules' not in sys.path)" || fail "$python does not search /$modules"
    PYTHONPATH="$root/$modules" "$python" -c "
import glob, korvane, sys
examples = korvane.examples()
shipped = glob.glob('$root/usr/share/korvane/examples/*.KVF')
sys.exit(not (shipped and len(examples) == len(shipped) and
              examples[0][1].startswith('$root/usr/share/korvane/examples/')))" ||
        fail "the unpacked module does not find the unpacked examples"
    (cd "$work" && PYTHONPATH="$root/$modules" "$python" "$root/$examples/wire_force.py" "$work/wire_force.png") ||
        fail "the unpacked wire_force.py failed"
    [ -s "$work/wire_force.png" ] || fail "no plot"
fi
echo "$(basename "$deb"): 1 passed, 0 failed"
