#!/bin/sh
# Two devices against one local server: A plays a little and issues a
# transfer password, B receives A's data with A's id and password, A at its
# next start finds its data moved away. Arguments: game, server, work folder,
# script folder; pictures go to the working directory.
set -eu
game=$1 server=$2 work=$3 scripts=$4
rm -rf "$work" && mkdir -p "$work"
mkdir -p "$work/server"; "$server" --port 0 --port-file "$work/port" --db "$work/server/zund.sqlite3" >"$work/server.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null || true' EXIT
i=0
while [ ! -s "$work/port" ]; do
    i=$((i + 1)); [ $i -gt 200 ] && { echo "server did not start"; cat "$work/server.log"; exit 1; }
    sleep 0.05
done
url="http://127.0.0.1:$(cat "$work/port")"
run() { # device script
    "$game" --headless --backend-stage --dt 0.05 --backend "$url" --data-dir "$work/$1" --script "$scripts/$2"
}
run a transfer_a_send.txt
run b transfer_b_receive.txt
run a transfer_a_wiped.txt
