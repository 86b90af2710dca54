#!/usr/bin/env bash
# Runs play-throughs one after another on one data folder of their own whose save has every chapter of both
# difficulties won (key "101"), energy to spare ("301") and, with AUTO=1, the hero fighting on its own
# ("116" 0), enciphered as the game writes its saves. Arguments: run_script.sh, the driver, then the scripts
# in order. The save key comes in NORVANE_SAVE_KEY. With SAVE_HOME set, that folder holds the save and stays.
set -u
runner="$1"
driver="$2"
shift 2
home="${SAVE_HOME:-}"
if [ -z "$home" ]; then
    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT
fi
mkdir -p "$home/norvane/NorvaneDataSave"
key=$(printf %s "$NORVANE_SAVE_KEY" | od -An -tx1 | tr -d ' \n')
progress='{\"10000\":100005,\"10001\":100015,\"10002\":100025,\"20000\":200005,\"20001\":200015,\"20002\":0}'
save="{\"101\": \"$progress\", \"115\": 20002, \"301\": 99"
[ "${AUTO:-0}" = 1 ] && save="$save, \"116\": 0"
printf '%s}' "$save" | openssl enc -aes-128-ecb -K "$key" -a -A -out "$home/norvane/NorvaneDataSave/GameDataSave.save"
for script in "$@"; do
    echo "=== $(basename "$script")"
    XDG_DATA_HOME="$home" "$runner" "$driver" "$script" || exit 1
done
