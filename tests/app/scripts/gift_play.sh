#!/bin/sh
# Gifts against a local server: a first start makes the user, the admin
# command adds two gifts for it, the next start receives them.
# Arguments: game, server, work folder, script folder.
set -eu
game=$1 server=$2 work=$3 scripts=$4
rm -rf "$work" && mkdir -p "$work/server"
db="$work/server/zund.sqlite3"
"$server" --port 0 --port-file "$work/port" --db "$db" >"$work/server.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null || true' EXIT
i=0
while [ ! -s "$work/port" ]; do
    i=$((i + 1)); [ $i -gt 200 ] && { echo "server did not start"; cat "$work/server.log"; exit 1; }
    sleep 0.05
done
url="http://127.0.0.1:$(cat "$work/port")"
run() { "$game" --headless --backend-stage --dt 0.05 --backend "$url" --data-dir "$work/device" --script "$scripts/$1"; }
run gift_user.txt
key=$(cat gift_userkey.txt)
"$server" admin --db "$db" gift add "$key" --item-id 1 --count 3 --name "維修補償" --from "2024-01-01 00:00:00"
"$server" admin --db "$db" gift add "$key" --item-id 2 --count 2 --name "活動獎勵" --from "2024-01-02 00:00:00"
run gift_receive.txt
