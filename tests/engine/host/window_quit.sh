#!/usr/bin/env bash
# The game in a real window on a virtual X display: it opens a portrait window, and SIGTERM and SIGINT
# both end it through the quit callback with exit status 0.
set -u
game="$1"
for sig in TERM INT; do
    log=$(mktemp)
    xvfb-run -a -s "-screen 0 1920x1080x24" "$game" 2>"$log" &
    runner=$!
    for _ in $(seq 100); do grep -q '^\[info\] window' "$log" && break; sleep 0.1; done
    pid=$(pgrep -n -f "^$game\$" || true)
    if [ -z "$pid" ]; then echo "no game process came up"; cat "$log"; exit 1; fi
    kill -"$sig" "$pid"
    wait "$runner"
    status=$?
    cat "$log"
    [ "$status" -eq 0 ] || { echo "SIG$sig: exit status $status"; exit 1; }
    grep -q '^\[info\] quitting$' "$log" || { echo "SIG$sig: the quit callback did not run"; exit 1; }
    # 750 : 1624 to within a pixel of rounding.
    read -r w h < <(sed -n 's/^\[info\] window \([0-9]*\)x\([0-9]*\).*/\1 \2/p' "$log")
    [ $(( (w * 1624 - h * 750) ** 2 )) -le $(( 1624 * 1624 )) ] || { echo "not portrait 750:1624: ${w}x${h}"; exit 1; }
    rm -f "$log"
done
echo "window test passed"
