#!/usr/bin/env bash
# bench/run.sh NAME: builds benchmark NAME, starts a private PostgreSQL cluster, loads sql/,
# seeds the volume from bench/NAME.sql, runs the benchmark and stops the cluster.
# The last line of the output is "NAME median_ms=<m> p95_ms=<p> ...", then the figures with the
# server 2 ms away (a relay on this machine delays every chunk by 1 ms each way and counts round
# trips, see tests/support/ProxyTcp.h):
#   box_road  ... statements_per_box=<n> floor_ms=<f> median_ms_at_2ms=<m2> round_trips_per_box=<r>
#             refused_round_trips=<f2> median_ms_item_5000=<m5> (the same road on items that
#             already hold 5 000 bookings each)
#   load_list ... median_ms_at_2ms=<m2> round_trips_per_refresh=<r>
# and block (40 boxes of one item booked in one owner, on box_road's seed), whose last line is
# "block median_ms=<m> statements_per_box=<n> round_trips_per_box=<r> median_ms_at_2ms=<m2>";
# except report, whose last line is "report median_ms=<m> pages=<n>" (50 loads to a PDF file).
# BENCH_N sets the loopback run's size, BENCH_N_2MS that of the run at 2 ms.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
name=${1:?usage: bench/run.sh load_list|box_road|block|report}
[ -f "$here/bench/$name.cpp" ] || { echo "bench: no benchmark $name" >&2; exit 2; }
cd "$here"

bash tools/install-deps.sh >/dev/null
build=${EXPEDICAO_BUILD_DIR:-$here/build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DEXPEDICAO_TESTS=OFF >/dev/null
cmake --build "$build" --target "$name" >/dev/null

cluster=$(mktemp -d /tmp/expedicao-bench.XXXXXX)
chmod 755 "$cluster"
cleanup() { bash "$here/tools/pg-cluster.sh" stop "$cluster" >/dev/null 2>&1 || true; rm -rf "$cluster"; }
trap cleanup EXIT
port=$(EXPEDICAO_PG_FSYNC=off bash tools/pg-cluster.sh start "$cluster")
psql_admin() { bash "$here/tools/pg-cluster.sh" psql "$cluster" "$@"; }
bash tools/load-sql.sh "$cluster" expedicao_bench
seed=$name
[ "$name" = block ] && seed=box_road
echo "bench: seeding $seed" >&2
psql_admin -d expedicao_bench -1 -f - < "bench/$seed.sql" >/dev/null
psql_admin -d expedicao_bench -c "VACUUM ANALYZE" >/dev/null

# The benchmark logs in as an ordinary station role, with a password made for this run.
password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
psql_admin -d postgres -c "CREATE ROLE \"BENCH\" LOGIN PASSWORD '$password' IN ROLE vorta_user" >/dev/null

PGHOST=127.0.0.1 PGPORT=$port PGDATABASE=expedicao_bench PGUSER=BENCH PGPASSWORD=$password \
  QT_QPA_PLATFORM=offscreen "$build/bench/$name"
