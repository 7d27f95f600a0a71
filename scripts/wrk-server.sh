#!/usr/bin/env bash
# Throughput of the reference game server measured with wrk (Debian's wrk package): logins, then
# accepted cash-outs, 8 threads on 8 kept-alive connections for DURATION each. Starts its own server on
# a free port with a cash table that pays enough for every cash-out, and stops it at the end. Any
# arguments go to the server: `scripts/wrk-server.sh --postgres "host=/tmp/pg dbname=postgres"`.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${BUILD:-$here/../build}"
duration="${DURATION:-5s}"
command -v wrk >/dev/null || { echo "wrk-server: install wrk (apt-get install wrk)" >&2; exit 1; }

dir="$(mktemp -d /tmp/ws_wrk_XXXXXX)"
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
echo "1|100000000" > "$dir/cash-table"
"$build/bin/wordseek-server" --port 0 --data-dir "$dir/data" --cash-table "$dir/cash-table" "$@" \
  > "$dir/out" 2> "$dir/log" &
server=$!
for _ in $(seq 100); do grep -q "listening on" "$dir/out" 2>/dev/null && break; sleep 0.05; done
url="$(sed -n 's/^listening on \(.*\)\/$/\1/p' "$dir/out")"
[ -n "$url" ] || { cat "$dir/log" >&2; exit 1; }

echo "== logins ($url)"
wrk -t8 -c8 -d"$duration" --latency -s "$here/wrk/login.lua" "$url"
echo "== cash-outs ($url)"
wrk -t8 -c8 -d"$duration" --latency -s "$here/wrk/cashout.lua" "$url"
