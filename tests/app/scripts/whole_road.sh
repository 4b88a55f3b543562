#!/bin/sh
# The whole road a new player follows, against a local server, on one data
# folder: first start, warning, terms, tutorial, home; character 1's chat to
# his date end and his date story; the new-character notices; character 2's
# date end (character 5 comes) and character 3's bad answer taken back by a
# video, his bad end and restart; the talk list and the friends screen;
# characters 3 to 8 to their date ends, which brings the favourite's after
# story, the after stories and the special illustration; the next day (the
# server's clock a day on): the login bonus, a quest claimed, My Page's music step, the shop's
# heart-limit upgrade; quit and start again; and last a transfer to a
# second data folder, which opens on her progress.
# The picture book: index.html beside the pictures, which lists them in the
# order the play took them (oldest first), each under its name.
# Arguments: game, server, work folder, script folder, picture folder.
set -eu
game=$1 server=$2 work=$3 scripts=$4 book=$5
road="$scripts/../road"
rm -rf "$work" "$book" && mkdir -p "$work" "$book"
. "$scripts/local_server.sh"
play() { # device, frame time, script
    echo "== $1: $(basename "$3")"
    "$game" --headless --seed 1 --dt "$2" --backend "$url" --data-dir "$work/$1" --script "$3"
}
cd "$book"
start_local_server
play device 0.5 "$road/first_start.txt"
play device 0.5 "$road/tutorial.txt"
# The chats run on one game second a frame; their stories at a finger's pace.
play device 1 "$scripts/whole_chat.txt"
# The video that takes a bad answer back is always offered in that play.
"$server" admin --db "$work/server/zund.sqlite3" ad-frequency 5 1 100
play device 1 "$scripts/whole_cast.txt"
"$server" admin --db "$work/server/zund.sqlite3" ad-frequency 5 1 25
# Characters 3 to 8 to their date ends, without transition ads.
"$server" admin --db "$work/server/zund.sqlite3" ad-frequency 3 0 0
play device 1 "$scripts/whole_rest.txt"
"$server" admin --db "$work/server/zund.sqlite3" ad-frequency 3 0 25
start_local_server --clock-offset 86400
play device 0.5 "$scripts/whole_next_day.txt"
play device 0.5 "$scripts/whole_road_restart.txt"
play device 0.05 "$scripts/transfer_a_send.txt"
play second_device 0.05 "$scripts/whole_transfer_receive.txt"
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
