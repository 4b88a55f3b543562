#!/bin/sh
# The debug panel of a development build against a local server: on the
# backend stage (with its gift box), then on the title.
# Arguments: game, server, work folder, script folder, settings file.
set -eu
game=$1 server=$2 work=$3 scripts=$4 settings=$5
rm -rf "$work" && mkdir -p "$work/server"
# The same settings, marked as a development build.
sed 's/"debug": {/"debug": {"developmentBuild": true, /' "$settings" >"$work/settings.json"
. "$scripts/local_server.sh"
start_local_server
"$game" --headless --backend-stage --dt 0.05 --settings "$work/settings.json" \
    --backend "$url" --data-dir "$work/device" --script "$scripts/debug_panel.txt"
# The same panel on the title, with its dialogs and the server-mode switch.
"$game" --headless --dt 0.05 --settings "$work/settings.json" \
    --backend "$url" --data-dir "$work/title" --script "$scripts/debug_title.txt"
