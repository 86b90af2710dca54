#!/usr/bin/env bash
# Runs a play-through on a data folder of its own whose save, before the first start, holds 40 element
# crystals (key "310") and a fire element at level 5 with its first two battle skills learnt (key "106"),
# enciphered as the game writes its saves, so that a first player can pay a skill upgrade and the fire
# cells show what learnt skills look like.
# Arguments: run_script.sh, then what it takes. The save key comes in NORVANE_SAVE_KEY; LANG, when set, is
# the device language.
set -u
runner="$1"
shift
. "$(dirname "${BASH_SOURCE[0]}")/save_cipher.sh"
save_folder
printf '%s' '{"310": 40, "106": "{\"1003\":{\"Id\":1003,\"UnlockState\":1,\"Level\":5},\"10031\":{\"Id\":10031,\"UnlockState\":0,\"Level\":3},\"10032\":{\"Id\":10032,\"UnlockState\":0,\"Level\":2}}"}' | encipher "$save"
XDG_DATA_HOME="$home" "$runner" "$@"
