#!/bin/sh
# The whole road against a local server, then a second start of the same
# data folder, and the picture book: index.html beside the pictures, which
# lists them in the order the play took them (oldest first), each under its name.
# Arguments: game, server, work folder, script folder, picture folder.
set -eu
game=$1 server=$2 work=$3 scripts=$4 book=$5
rm -rf "$work" "$book" && mkdir -p "$work/server" "$book"
"$server" --port 0 --port-file "$work/port" --db "$work/server/zund.sqlite3" >"$work/server.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null || true' EXIT
i=0
while [ ! -s "$work/port" ]; do
    i=$((i + 1)); [ $i -gt 200 ] && { echo "server did not start"; cat "$work/server.log"; exit 1; }
    sleep 0.05
done
url="http://127.0.0.1:$(cat "$work/port")"
cd "$book"
for play in ../road/first_start ../road/tutorial whole_road whole_road_restart; do
    "$game" --headless --seed 1 --dt 0.5 --backend "$url" --data-dir "$work/device" --script "$scripts/$play.txt"
done
{
    echo '<!DOCTYPE html><html lang="zh-Hant"><head><meta charset="utf-8"><title>Picture book: the whole road</title>'
    echo '<style>body{font-family:sans-serif}figure{display:inline-block;margin:8px;vertical-align:top}img{width:270px;border:1px solid #ccc}</style></head><body>'
    echo '<h1>The whole road, in the order it was played</h1>'
    for shot in $(ls -tr *.png); do
        name=$(basename "$shot" .png)
        echo "<figure><img src=\"$shot\" alt=\"$name\"><figcaption>$name</figcaption></figure>"
    done
    echo '</body></html>'
} >index.html
echo "picture book: $book/index.html ($(ls *.png | wc -l) pictures)"
