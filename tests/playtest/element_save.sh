#!/usr/bin/env bash
# Runs a play-through on a data folder of its own whose save holds 40 element crystals (key "310") before
# the first start, enciphered as the game writes its saves, so that a first player can pay a skill upgrade.
# Arguments: run_script.sh, then what it takes. The save key comes in NORVANE_SAVE_KEY; LANG, when set, is
# the device language.
set -u
runner="$1"
shift
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/norvane/NorvaneDataSave"
key=$(printf %s "$NORVANE_SAVE_KEY" | od -An -tx1 | tr -d ' \n')
printf '{"310": 40}' | openssl enc -aes-128-ecb -K "$key" -a -A -out "$home/norvane/NorvaneDataSave/GameDataSave.save"
XDG_DATA_HOME="$home" "$runner" "$@"
