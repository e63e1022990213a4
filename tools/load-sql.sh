#!/usr/bin/env bash
# Builds a database of the module from nothing: load-sql.sh CLUSTER_DIR DBNAME [--demo]
# Schema files, then routines, then grants (and the demo data with --demo), each file in one
# transaction, as the cluster's superuser over the Unix socket.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "$1" && pwd); db=$2; demo=${3:-}
port=$(cat "$dir/port")
psqlc() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- psql "$@"; else psql "$@"; fi
}
run() { psqlc -X -q -h "$dir" -p "$port" -U postgres -v ON_ERROR_STOP=1 "$@"; }
run -d postgres -c "CREATE DATABASE \"$db\""
files=( "$here"/sql/schema/*.sql "$here"/sql/routines/*.sql "$here"/sql/grants.sql )
if [ "$demo" = "--demo" ]; then files+=( "$here"/sql/demo/*.sql ); fi
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  # psql runs as the cluster owner, who may not read the work tree: feed the file on stdin.
  run -d "$db" -1 -f - < "$f" >/dev/null || { echo "load-sql: failed in $f" >&2; exit 1; }
done
