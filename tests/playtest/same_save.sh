#!/usr/bin/env bash
# Runs play-throughs one after another on one data folder of their own, each a fresh start of the game on
# the save the one before it left. Arguments: run_script.sh, the driver, then the scripts in order.
set -u
runner="$1"
driver="$2"
shift 2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
for script in "$@"; do
    echo "=== $(basename "$script")"
    XDG_DATA_HOME="$home" "$runner" "$driver" "$script" || exit 1
done
