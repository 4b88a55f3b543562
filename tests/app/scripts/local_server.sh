# Sourced by the plays: the local server on a free loopback port, its
# database in $work/server, its log in $work/server.log, stopped when the
# play exits. start_local_server [ARGS...] (re)starts it with extra
# arguments and sets url. Needs $server and $work.
server_pid=
stop_local_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        server_pid=
    fi
}
trap stop_local_server EXIT
start_local_server() {
    stop_local_server
    mkdir -p "$work/server"
    rm -f "$work/port"
    "$server" --port 0 --port-file "$work/port" --db "$work/server/zund.sqlite3" "$@" >>"$work/server.log" 2>&1 &
    server_pid=$!
    i=0
    while [ ! -s "$work/port" ]; do
        i=$((i + 1))
        [ $i -gt 200 ] && { echo "server did not start"; cat "$work/server.log"; exit 1; }
        sleep 0.05
    done
    url="http://127.0.0.1:$(cat "$work/port")"
}
