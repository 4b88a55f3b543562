#!/usr/bin/env bash
# Plays scripted runs of the game against a local backend on loopback.
#   play.sh GAME SERVER CONTENT_DIR WORK_DIR [--data DIR] [--dt SECONDS] STEP...
# The game's data folder is WORK_DIR/data, made afresh, or DIR as it is
# (a seeded save); --dt is the fixed frame time; the server's database lives in WORK_DIR/server. A step "admin ARGS" runs the server's admin command on the test's database;
# a step naming a .txt file plays that script with the test's data folder.
# Screenshots land in WORK_DIR (the scripts name bare files).
set -euo pipefail
game="$1"; server="$2"; content="$3"; work="$4"; shift 4

data="$work/data"
dt=0.05
fresh=1
while [ $# -gt 0 ]; do
    case "$1" in
    --data) data="$2"; fresh=0; shift 2 ;;
    --dt) dt="$2"; shift 2 ;;
    *) break ;;
    esac
done
mkdir -p "$work"
if [ "$fresh" = 1 ]; then
    rm -rf "$data" "$work/server"
fi
mkdir -p "$data"
portfile="$work/port"
rm -f "$portfile"
"$server" --port 0 --port-file "$portfile" --data-dir "$work/server" --content-dir "$content" \
    >"$work/server.log" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
    [ -s "$portfile" ] && break
    kill -0 "$server_pid" 2>/dev/null || { echo "the backend did not start" >&2; exit 1; }
    sleep 0.1
done
port="$(cat "$portfile")"

cd "$work"
for step in "$@"; do
    case "$step" in
    admin\ *)
        # shellcheck disable=SC2086
        "$server" admin --data-dir "$work/server" ${step#admin }
        ;;
    *.txt)
        echo "== $(basename "$step")"
        # The same random draws on every run, so a play meets the same ads.
        "$game" --headless --seed 1 --dt "$dt" --data-dir "$data" --backend "http://127.0.0.1:$port" --script "$step"
        ;;
    *)
        echo "unknown step: $step" >&2
        exit 2
        ;;
    esac
done
