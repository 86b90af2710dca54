#!/usr/bin/env bash
# Runs a play-through on a data folder of its own whose save has the player let the hero fight (key "116"
# is 0), enciphered as the game writes its saves. Arguments: run_script.sh, then what it takes. The save
# key comes in NORVANE_SAVE_KEY.
set -u
runner="$1"
shift
. "$(dirname "${BASH_SOURCE[0]}")/save_cipher.sh"
save_folder
printf '{"116": 0}' | encipher "$save"
XDG_DATA_HOME="$home" "$runner" "$@"
