#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
# Retakes the screenshots of docs/ (the README shows them too) with the headless host:
#   scripts/screenshots.sh [BUILD_DIR] [NAME...]
# Each docs/screenshots/NAME.script plays the shipped app from its start to one moment and
# saves docs/NAME.png (the scripts' `screenshot` lines name files in docs/). BUILD_DIR is
# build/release by default; with NAMEs, only those scripts run. A script's first lines may
# carry `# options: ...` (extra command-line options, as the playthroughs' do) and
# `# data: unwritable` (the data folder cannot be made, so saving fails) and `# start: NAME
# LINES` (play the first LINES lines of tests/playthroughs/NAME first: a long way to a
# moment is not written twice). Every run starts from a fresh data folder at the same path,
# so a picture that shows it is the same each time. With POSY_SHOTS_DIR set, the pictures go
# there instead of docs/ (the tests play every script so, keeping them playable).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build/release}" && pwd)
shift || true
program="$build/posyvale"
[ -x "$program" ] || { echo "screenshots.sh: no program at $program (build the release preset)" >&2; exit 1; }
out=${POSY_SHOTS_DIR:-$source_dir/docs}
work=/tmp/posyvale-shots
[ -n "${POSY_SHOTS_DIR:-}" ] && work="$POSY_SHOTS_DIR/work"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for script in "$source_dir"/docs/screenshots/*.script; do names+=("$(basename "$script" .script)"); done
fi
for name in "${names[@]}"; do
  script="$source_dir/docs/screenshots/$name.script"
  [ -f "$script" ] || { echo "screenshots.sh: no script $script" >&2; exit 1; }
  options=$(sed -n '1,10s/^# options: //p' "$script" | head -n 1)
  data="$work/$name"
  rm -rf "$data" "$work/$name.script"
  mkdir -p "$work"
  unwritable=false
  if grep -q '^# data: unwritable$' "$script"; then
    unwritable=true
    touch "$data"  # a file where the folder would be
  fi
  start=$(sed -n '1,10s/^# start: //p' "$script" | head -n 1)
  if [ -n "$start" ]; then
    read -r playthrough lines <<<"$start"
    [[ "$lines" =~ ^[0-9]+$ ]] || { echo "screenshots.sh: $name.script: '# start: $start' wants a playthrough and a line count" >&2; exit 1; }
    head -n "$lines" "$source_dir/tests/playthroughs/$playthrough" >"$work/$name.script"
    cat "$script" >>"$work/$name.script"
    script="$work/$name.script"
  fi
  picture="$out/$name.png"
  rm -f "$picture"
  status=0
  mkdir -p "$out"
  # shellcheck disable=SC2086 # the options are words
  (cd "$out" && "$program" --headless --art-dir "$build/art" --data-dir "$data" $options --script "$script") || status=$?
  # With no data folder, the stores cannot be written on the way out: status 1 after the picture.
  if [ "$status" -ne 0 ] && ! { $unwritable && [ "$status" -eq 1 ]; }; then
    echo "screenshots.sh: $name.script ended with status $status" >&2
    exit 1
  fi
  [ -f "$picture" ] || { echo "screenshots.sh: $name.script saved no $picture" >&2; exit 1; }
  echo "$picture"
done
