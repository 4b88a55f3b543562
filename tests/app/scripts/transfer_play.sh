#!/bin/sh
# Two devices against one local server, through the title and the home
# screen: A starts for the first time, plays the tutorial and issues a
# transfer password; B, a new device, receives A's data from its title and
# opens the game on A's progress; A at its next start finds its data moved
# away and starts again as a new device. Arguments: game, server, work
# folder, script folder, road script folder, content-server folder; the
# transfer pictures go to the working directory.
set -eu
game=$1 server=$2 work=$3 scripts=$4 road=$5 content=$6
rm -rf "$work" && mkdir -p "$work/server" "$work/first_start"
. "$scripts/local_server.sh"
start_local_server --content-dir "$content"
run() { # device script
    echo "== $1: $(basename "$2")"
    "$game" --headless --seed 1 --dt 0.05 --backend "$url" --data-dir "$work/$1" --script "$2"
}
# A's first start and tutorial leave their own pictures aside.
(cd "$work/first_start" && run a "$road/first_start.txt" && run a "$road/tutorial.txt")
run a "$scripts/transfer_a_send.txt"
run b "$scripts/transfer_b_receive.txt"
run a "$scripts/transfer_a_wiped.txt"
