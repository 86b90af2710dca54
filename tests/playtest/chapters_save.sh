#!/usr/bin/env bash
# Runs play-throughs one after another on one data folder of their own whose save has every chapter of both
# difficulties won (key "101"), energy to spare ("301") and, with AUTO=1, the hero fighting on its own
# ("116" 0), enciphered as the game writes its saves. Arguments: run_script.sh, the driver, then the scripts
# in order. The save key comes in NORVANE_SAVE_KEY. With SAVE_HOME set, that folder holds the save and stays.
set -u
runner="$1"
driver="$2"
shift 2
. "$(dirname "${BASH_SOURCE[0]}")/save_cipher.sh"
save_folder "${SAVE_HOME:-}"
progress='{\"10000\":100005,\"10001\":100015,\"10002\":100025,\"10003\":100035,\"10004\":100045,'
progress+='\"20000\":200005,\"20001\":200015,\"20002\":200025,\"20003\":200035,\"20004\":0}'
text="{\"101\": \"$progress\", \"115\": 20004, \"301\": 99"
[ "${AUTO:-0}" = 1 ] && text="$text, \"116\": 0"
printf '%s}' "$text" | encipher "$save"
for script in "$@"; do
    echo "=== $(basename "$script")"
    XDG_DATA_HOME="$home" "$runner" "$driver" "$script" || exit 1
done
