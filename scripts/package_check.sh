#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
# Checks the Debian package as a distribution and a family would meet it:
#   scripts/package_check.sh BUILD_DIR
# builds the .deb (cpack), runs lintian (no errors), validates the installed desktop entry
# and AppStream metainfo, unpacks the package into a scratch root (dpkg -x), moves the build
# tree's art out of reach, and plays a playthrough with the installed program; a missing
# data folder must then give one message naming it. Prints the package's size and
# dependencies.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
art="$build/art"
away="$build/art.out-of-reach"

restore() {
  [ -d "$away" ] && mv "$away" "$art"
  rm -rf "$work"
}
trap restore EXIT

echo "-- the package"
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/posyvale_*.deb)
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

echo "-- lintian"
# Errors fail the check; warnings are shown.
lintian --tag-display-limit 0 "$deb" | tee "$work/lintian.txt" || true
if grep -q '^E:' "$work/lintian.txt"; then
  echo "lintian found errors in the package" >&2
  exit 1
fi

echo "-- unpacked into a scratch root"
root="$work/root"
dpkg -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
"$root/usr/bin/posyvale" --version

echo "-- a playthrough from the installed program, the build's art out of reach"
mv "$art" "$away"
script="$source_dir/tests/playthroughs/bath_play.script"
options=$(sed -n 's/^# options: //p' "$script" | head -n 1)
# shellcheck disable=SC2086  # the script's options are words
(cd "$work" && "$root/usr/bin/posyvale" --headless --script "$script" --data-dir "$work/data" $options)
echo "playthrough passed: $(basename "$script")"

echo "-- a missing data folder"
mv "$root/usr/share/posyvale" "$root/usr/share/posyvale.gone"
set +e
message=$("$root/usr/bin/posyvale" --headless --frames 1 --data-dir "$work/data" 2>&1)
status=$?
set -e
expected="the game's data folder $root/usr/share/posyvale is missing"
if [ "$status" -eq 0 ] || [[ "$message" != *"$expected"* ]]; then
  echo "expected exit 1 and \"$expected\", got $status: $message" >&2
  exit 1
fi
echo "$message"
echo "-- the package passed"
