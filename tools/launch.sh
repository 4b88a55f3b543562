#!/usr/bin/env bash
# Starts the built game from a build tree: the local backend server first
# (on a free loopback port), then the game pointed at it. Called by ./run.
set -euo pipefail
build="$1"; shift

game="$build/app/chat_romance"
server="$build/server/zund_server"

if [ "${1:-}" = "--server-only" ]; then
    shift
    exec "$server" "$@"
fi

args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running headless for 10 seconds."
    args=(--headless --seconds 10 "${args[@]}")
fi

if [ -x "$server" ]; then
    portfile="$(mktemp)"
    "$server" --port 0 --port-file "$portfile" &
    server_pid=$!
    trap 'kill "$server_pid" 2>/dev/null || true; rm -f "$portfile"' EXIT
    for _ in $(seq 1 100); do
        [ -s "$portfile" ] && break
        if ! kill -0 "$server_pid" 2>/dev/null; then
            echo "The backend server did not start." >&2
            exit 1
        fi
        sleep 0.1
    done
    port="$(cat "$portfile")"
    echo "Backend server on 127.0.0.1:$port"
    args=(--backend "http://127.0.0.1:$port" "${args[@]}")
    "$game" "${args[@]}"
else
    exec "$game" "${args[@]}"
fi
