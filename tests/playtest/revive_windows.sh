#!/usr/bin/env bash
# Shows the revive offer in English, simplified and traditional Chinese at the shortest and the tallest
# window (750x1334 and 750x1624), each on a data folder of its own with the device language set through
# LANG and the save of a first start whose diamonds are then set to 29 (deciphered and enciphered again with
# the key in NORVANE_SAVE_KEY), and takes its shots under $PLAYTEST_SHOTS/revive/<script>-<height>/.
# Arguments: the driver, run_script.sh, the folder of the scripts.
set -u
driver="$1"
runner="$2"
scripts="$3"
root="${PLAYTEST_SHOTS:-/tmp}/revive"
status=0
. "$(dirname "${BASH_SOURCE[0]}")/save_cipher.sh"
for height in 1334 1624; do
    for case in en_GB.UTF-8:en zh_CN.UTF-8:hans zh_TW.UTF-8:hant; do
        IFS=: read -r locale tag <<<"$case"
        shots="$root/$tag-$height"
        mkdir -p "$shots"
        home=$(mktemp -d)
        save="$home/norvane/NorvaneDataSave/GameDataSave.save"
        printf 'until Panel_InfoMain/Btn_Diamond 30\nwait 1\n' >"$home/first.play"
        XDG_DATA_HOME="$home" PLAYTEST_SHOTS="$home" "$runner" "$driver" "$home/first.play" >/dev/null || status=1
        decipher "$save" | sed 's/"302": *[0-9]*/"302": 29/' | encipher "$save.new" && mv "$save.new" "$save"
        echo "=== $tag at 750x$height"
        env -u LC_ALL LANG="$locale" XDG_DATA_HOME="$home" PLAYTEST_SHOTS="$shots" \
            "$runner" "$driver" "$scripts/revive_window.play" --size "750x$height" || status=1
        rm -rf "$home"
    done
done
exit $status
