#!/usr/bin/env bash
# Runs the start-up play-through on a data folder of its own, then checks that minimising and quitting
# both wrote the save. Arguments: the driver, run_script.sh, the script.
set -u
driver="$1"
runner="$2"
script="$3"
shots="${PLAYTEST_SHOTS:-/tmp}"
mkdir -p "$shots"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
XDG_DATA_HOME="$home" "$runner" "$driver" "$script" || exit 1
save="$home/norvane/NorvaneDataSave/GameDataSave.save"
[ -s "$save" ] || { echo "no save at $save"; exit 1; }
for moment in minimised quitting; do
    grep -q "save written ($moment)" "$shots/playtest.log" || { echo "the save was not written when $moment"; exit 1; }
done
echo "save written when minimised and when quitting"
