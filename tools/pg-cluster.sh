#!/usr/bin/env bash
# A private PostgreSQL 15 cluster for the demo and the tests.
#
#   pg-cluster.sh start DIR [PORT]   create the cluster in DIR when it does not exist, start it;
#                                    prints PORT on stdout (a free one when none is given or the
#                                    cluster has none recorded)
#   pg-cluster.sh stop DIR           stop it
#   pg-cluster.sh status DIR         exit status 0 when it is running
#   pg-cluster.sh port DIR           the port the cluster listens on
#   pg-cluster.sh psql DIR ARGS...   psql as the superuser over the Unix socket (-X -q, stops at the
#                                    first error); standard input goes to psql
#
# The server refuses to run as root: as root the cluster belongs to the OS user "postgres", so DIR
# and every folder above it must be open to that user (a clone under /root is not: see
# tools/demo.sh). The PostgreSQL programs run from "/" as that user, since they cannot enter the
# caller's folder when it is closed to them.
# Unix-socket connections (socket in DIR) trust the local superuser "postgres", for the scripts;
# TCP connections on 127.0.0.1 need a password (scram-sha-256), so login roles are checked for real.
# EXPEDICAO_PG_FSYNC=off turns fsync off (tests).
set -euo pipefail

PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
cmd=${1:-}; dir=${2:-}
usage() { echo "usage: $0 start|stop|status|port|psql DIR [PORT | PSQL ARGS]" >&2; exit 2; }
[ -n "$cmd" ] && [ -n "$dir" ] || usage
# Absolute from here on: the programs run from "/".
if [ "$cmd" = start ]; then mkdir -p "$dir"; fi
if [ -d "$dir" ]; then dir=$(cd "$dir" && pwd); fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then (cd / && runuser -u postgres -- "$@"); else "$@"; fi
}

# A free port below the kernel's range for outgoing connections: a port in that range can be taken
# by any client's socket between the check and the server's bind.
free_port() {
  local p low=32768 high
  if [ -r /proc/sys/net/ipv4/ip_local_port_range ]; then
    read -r low high < /proc/sys/net/ipv4/ip_local_port_range || low=32768
  fi
  [ "$low" -gt 21000 ] || low=60001
  for p in $(shuf -i 20000-$((low - 1)) -n 200); do
    if ! (exec 3<>/dev/tcp/127.0.0.1/"$p") 2>/dev/null; then echo "$p"; return 0; fi
  done
  echo "pg-cluster: no free port found" >&2; return 1
}

case "$cmd" in
  start)
    if [ "$(id -u)" -eq 0 ]; then
      chown postgres: "$dir"
      as_owner test -x "$dir" || {
        echo "pg-cluster: the user postgres, who runs the server, cannot enter $dir (a folder above it is closed to it)" >&2
        exit 1
      }
    fi
    if [ ! -f "$dir/data/PG_VERSION" ]; then
      as_owner "$PGBIN/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
        || { cat "$dir/initdb.log" >&2; exit 1; }
      as_owner bash -c "cat > '$dir/data/pg_hba.conf'" <<'HBA'
local   all   postgres                  trust
local   all   all                       scram-sha-256
host    all   all   127.0.0.1/32        scram-sha-256
host    all   all   ::1/128             scram-sha-256
HBA
    fi
    port=${3:-}
    [ -n "$port" ] || port=$(cat "$dir/port" 2>/dev/null || true)
    if [ -n "$port" ] && (exec 3<>/dev/tcp/127.0.0.1/"$port") 2>/dev/null; then
      if as_owner "$PGBIN/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then echo "$port"; exit 0; fi
      port=""
    fi
    # A port recorded by an earlier run may have been taken since: unless the caller named the
    # port, a start that could not listen is tried again on another one.
    for attempt in 1 2 3 4 5; do
      [ -n "$port" ] || port=$(free_port)
      echo "$port" | as_owner tee "$dir/port" >/dev/null
      opts="-p $port -k $dir -c listen_addresses=127.0.0.1 -c password_encryption=scram-sha-256"
      if [ "${EXPEDICAO_PG_FSYNC:-on}" = off ]; then
        opts="$opts -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
      fi
      before=$( (as_owner cat "$dir/server.log" 2>/dev/null || true) | wc -l)
      if as_owner "$PGBIN/pg_ctl" -D "$dir/data" -o "$opts" -l "$dir/server.log" -w -t 60 start >/dev/null; then
        echo "$port"; exit 0
      fi
      if [ -n "${3:-}" ] || ! as_owner tail -n +"$((before + 1))" "$dir/server.log" \
        | grep -q "could not create any TCP/IP sockets"; then break; fi
      port=""
    done
    tail -n 30 "$dir/server.log" >&2; exit 1
    ;;
  stop)
    if [ -f "$dir/data/PG_VERSION" ]; then
      as_owner "$PGBIN/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
    ;;
  status)
    [ -f "$dir/data/PG_VERSION" ] && as_owner "$PGBIN/pg_ctl" -D "$dir/data" status >/dev/null 2>&1
    ;;
  port)
    cat "$dir/port"
    ;;
  psql)
    shift 2
    as_owner psql -X -q -h "$dir" -p "$(cat "$dir/port")" -U postgres -v ON_ERROR_STOP=1 "$@"
    ;;
  *) usage ;;
esac
