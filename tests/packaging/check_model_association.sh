#!/bin/sh
# Builds the MIME and desktop databases from Korvane's files alone, as the
# package's installation does, and checks that a model file is Korvane's
# type by its name and by its first bytes, and that Korvane1 opens it.
#   check_model_association.sh PACKAGING_DIR MODEL.KVF
set -eu
packaging=$1
model=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/mime/packages" "$work/applications"
cp "$packaging/org.korvane.Korvane.xml" "$work/mime/packages/"
cp "$packaging/org.korvane.Korvane.desktop" "$work/applications/"
update-mime-database "$work/mime"
update-desktop-database "$work/applications"

fail() { echo "$*"; exit 1; }
grep -q ':application/x-korvane-model:\*\.KVF:cs' "$work/mime/globs2" || fail "no glob for *.KVF"
grep -q ':application/x-korvane-model:\*\.kvf:cs' "$work/mime/globs2" || fail "no glob for *.kvf"
grep -q 'application/x-korvane-model' "$work/mime/magic" || fail "no magic for models"
grep -q '^application/x-korvane-model=org.korvane.Korvane.desktop;' "$work/applications/mimeinfo.cache" ||
    fail "Korvane1 is not offered for models"
# The magic is the data file's first record, the marker 999.0.
[ "$(od -An -tx1 -N4 "$model" | tr -d ' ')" = "00c07944" ] || fail "$model does not start with the marker"
echo "1 passed, 0 failed"
