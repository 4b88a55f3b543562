#!/bin/sh
# Gifts against a local server: a first start makes the user, the admin
# command adds two gifts for it, the next start receives them.
# Arguments: game, server, work folder, script folder.
set -eu
game=$1 server=$2 work=$3 scripts=$4
rm -rf "$work" && mkdir -p "$work/server"
db="$work/server/zund.sqlite3"
. "$scripts/local_server.sh"
start_local_server
run() { "$game" --headless --backend-stage --dt 0.05 --backend "$url" --data-dir "$work/device" --script "$scripts/$1"; }
run gift_user.txt
key=$(cat gift_userkey.txt)
"$server" admin --db "$db" gift add "$key" --item-id 1 --count 3 --name "維修補償" --from "2024-01-01 00:00:00"
"$server" admin --db "$db" gift add "$key" --item-id 2 --count 2 --name "活動獎勵" --from "2024-01-02 00:00:00"
run gift_receive.txt
