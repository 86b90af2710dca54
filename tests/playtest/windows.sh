#!/usr/bin/env bash
# Shows every start-up and home window in English, simplified and traditional Chinese, at the shortest
# and the tallest window (750x1334 and 750x1624), and takes a shot of each under $PLAYTEST_SHOTS/windows/.
# The game runs twice a case on a data folder of its own, with the device language set through LANG; the
# windows that home cannot reach (the cover, the dialog, the battle's HUD, pause and element choice, the
# mask, idle and unlock windows) are opened from their package with the texts of that script.
# Arguments: the driver, run_script.sh, the folder of the scripts.
set -u
driver="$1"
runner="$2"
scripts="$3"
root="${PLAYTEST_SHOTS:-/tmp}/windows"
status=0
packaged=(ui://Battle/Panel_ConfirmBack:modal ui://Battle/Panel_ChangeLevelMask:window
          ui://Battle/Panel_Battle:window ui://Battle/Panel_Pause:modal ui://Battle/Panel_SelectElement:window
          ui://Public/Panel_HideMask:window ui://Main/Panel_Idle:window ui://Main/Panel_UnLockFunction:window)
for height in 1334 1624; do
    for case in en_GB.UTF-8:English:en zh_CN.UTF-8:ChineseSimplified:hans zh_TW.UTF-8:ChineseTraditional:hant; do
        IFS=: read -r locale column tag <<<"$case"
        shots="$root/$tag-$height"
        mkdir -p "$shots"
        home=$(mktemp -d)
        echo "=== $tag at 750x$height"
        for script in windows_home windows_energy; do
            env -u LC_ALL LANG="$locale" XDG_DATA_HOME="$home" PLAYTEST_SHOTS="$shots" \
                "$runner" "$driver" "$scripts/$script.play" --size "750x$height" || status=1
        done
        rm -rf "$home"
        for entry in "${packaged[@]}"; do
            url="${entry%:*}"
            name="${url##*/}"
            play=$(mktemp)
            printf 'until %s 5\nwait 1\nshot $SHOTS/%s.png\n' "$name" "$name" >"$play"
            PLAYTEST_SHOTS="$shots" "$runner" "$driver" "$play" --size "750x$height" --texts "$column" \
                "--${entry##*:}" "$url" || status=1
            rm -f "$play"
        done
    done
done
exit $status
