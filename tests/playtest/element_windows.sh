#!/usr/bin/env bash
# Shows the element screen, the skill-upgrade pop-up and the combination rules in English, simplified and
# traditional Chinese at the shortest and the tallest window (750x1334 and 750x1624), each on a save of its
# own (element_save.sh) with the device language set through LANG, and takes the shots under
# $PLAYTEST_SHOTS/element/<script>-<height>/. Arguments: the driver, run_script.sh, the folder of the scripts.
set -u
driver="$1"
runner="$2"
scripts="$3"
root="${PLAYTEST_SHOTS:-/tmp}/element"
status=0
for height in 1334 1624; do
    for case in en_GB.UTF-8:en zh_CN.UTF-8:hans zh_TW.UTF-8:hant; do
        IFS=: read -r locale tag <<<"$case"
        shots="$root/$tag-$height"
        mkdir -p "$shots"
        echo "=== $tag at 750x$height"
        env -u LC_ALL LANG="$locale" PLAYTEST_SHOTS="$shots" "$scripts/element_save.sh" "$runner" "$driver" \
            "$scripts/element_shots.play" --size "750x$height" || status=1
    done
done
exit $status
