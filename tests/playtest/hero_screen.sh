#!/usr/bin/env bash
# Runs a hero-screen play-through on a data folder of its own, in the language HERO_LOCALE names (English
# unless set). Arguments: run_script.sh, then what it takes.
set -u
runner="$1"
shift
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
env -u LC_ALL LANG="${HERO_LOCALE:-en_GB.UTF-8}" XDG_DATA_HOME="$home" "$runner" "$@"
