#!/usr/bin/env bash
# Builds a database of the module from nothing: load-sql.sh CLUSTER_DIR DBNAME [--demo]
# Schema files, then routines, then grants (and the demo data with --demo), each file in one
# transaction, as the cluster's superuser over the Unix socket.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; db=$2; demo=${3:-}
run() { bash "$here/tools/pg-cluster.sh" psql "$dir" "$@"; }
run -d postgres -c "CREATE DATABASE \"$db\""
files=( "$here"/sql/schema/*.sql "$here"/sql/routines/*.sql "$here"/sql/grants.sql )
if [ "$demo" = "--demo" ]; then files+=( "$here"/sql/demo/*.sql ); fi
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  # psql runs as the cluster owner, who may not read the work tree: feed the file on stdin.
  run -d "$db" -1 -f - < "$f" >/dev/null || { echo "load-sql: failed in $f" >&2; exit 1; }
done
