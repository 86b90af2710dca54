#!/usr/bin/env bash
# The cook program fails the build on bad content: exit status 1, the file and line on standard error, and no
# bundle written for it.
set -u
cook="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/content/bundles/Props"
printf '{"name": "Crate",\n "position": [0, 1, }\n' >"$dir/content/bundles/Props/Crate.prefab.json"
if "$cook" --content "$dir/content" --output "$dir/data" 2>"$dir/err"; then
    echo "the cook accepted bad JSON"
    exit 1
fi
grep -q 'content/bundles/Props/Crate.prefab.json:2: bad JSON' "$dir/err" || { cat "$dir/err"; exit 1; }
[ ! -e "$dir/data/props" ] || { echo "a bundle was written"; exit 1; }
printf '{"name": "Crate"}\n' >"$dir/content/bundles/Props/Crate.prefab.json"
"$cook" --content "$dir/content" --output "$dir/data" || exit 1
[ -s "$dir/data/props" ] || { echo "no bundle written"; exit 1; }
echo "1 passed, 0 failed"
