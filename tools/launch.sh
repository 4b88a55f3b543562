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
has_arg() {
    local a
    for a in "${args[@]}"; do
        for want in "$@"; do [ "$a" = "$want" ] && return 0; done
    done
    return 1
}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && ! has_arg --headless; then
    if has_arg --seconds --frames; then
        echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running headless."
        args=(--headless "${args[@]}")
    else
        echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running headless for 10 seconds."
        args=(--headless --seconds 10 "${args[@]}")
    fi
fi

# A game data folder given on the command line also holds the server's database.
# The generated placeholder pictures stand in for the house-ad pictures.
server_args=(--port 0 --content-dir "$build/content/server")
for ((i = 0; i < ${#args[@]}; i++)); do
    if [ "${args[$i]}" = "--data-dir" ] && [ $((i + 1)) -lt ${#args[@]} ]; then
        server_args+=(--data-dir "${args[$((i + 1))]}/server")
    fi
done

if [ -x "$server" ]; then
    portfile="$(mktemp)"
    "$server" "${server_args[@]}" --port-file "$portfile" &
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
    if [ -z "$port" ]; then
        echo "The backend server did not say its port in time." >&2
        exit 1
    fi
    echo "Backend server on 127.0.0.1:$port"
    args=(--backend "http://127.0.0.1:$port" "${args[@]}")
    "$game" "${args[@]}"
else
    exec "$game" "${args[@]}"
fi
