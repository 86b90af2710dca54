#!/usr/bin/env bash
# Runs a play-through on a data folder of its own, so that no earlier run's save (a muted switch, another
# language) changes what it sees. Arguments: run_script.sh, then what it takes.
set -u
runner="$1"
shift
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
XDG_DATA_HOME="$home" "$runner" "$@"
