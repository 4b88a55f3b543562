#!/bin/sh
# The download scene against a local server's content sets, and without one.
# Arguments: game, server, work folder, script folder.
set -eu
game=$1 server=$2 work=$3 scripts=$4
rm -rf "$work" && mkdir -p "$work/server"
"$server" --port 0 --port-file "$work/port" --db "$work/server/zund.sqlite3" >"$work/server.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null || true' EXIT
i=0
while [ ! -s "$work/port" ]; do
    i=$((i + 1)); [ $i -gt 200 ] && { echo "server did not start"; cat "$work/server.log"; exit 1; }
    sleep 0.05
done
url="http://127.0.0.1:$(cat "$work/port")"
# A cache folder of its own, so every set is missing at first.
export XDG_CACHE_HOME="$work/cache"
"$game" --headless --download-scene --backend-stage --dt 0.05 --backend "$url" --data-dir "$work/device" \
    --script "$scripts/download_play.txt"
# A port nothing listens on.
"$game" --headless --download-scene --backend-stage --dt 0.05 --backend "http://127.0.0.1:9" \
    --data-dir "$work/offline" --script "$scripts/download_failed.txt"
