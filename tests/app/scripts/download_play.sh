#!/bin/sh
# The download scene against a local server's content sets, and without one.
# Arguments: game, server, work folder, script folder.
set -eu
game=$1 server=$2 work=$3 scripts=$4
rm -rf "$work" && mkdir -p "$work/server"
. "$scripts/local_server.sh"
start_local_server
# A cache folder of its own, so every set is missing at first.
export XDG_CACHE_HOME="$work/cache"
"$game" --headless --download-scene --backend-stage --dt 0.05 --backend "$url" --data-dir "$work/device" \
    --script "$scripts/download_play.txt"
# A port nothing listens on.
"$game" --headless --download-scene --backend-stage --dt 0.05 --backend "http://127.0.0.1:9" \
    --data-dir "$work/offline" --script "$scripts/download_failed.txt"
