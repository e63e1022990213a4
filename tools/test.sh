#!/usr/bin/env bash
# Installs what is missing, builds, starts a private PostgreSQL cluster, builds the template
# databases from sql/ (the schema alone, and the schema with the demo data), runs every CTest test
# and stops the cluster.
# Extra arguments go to ctest (for example: tools/test.sh -R tst_common).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash tools/install-deps.sh

build=${EXPEDICAO_BUILD_DIR:-$here/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEXPEDICAO_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

# The cluster lives in a fresh folder of /tmp, which the server's user can enter wherever the
# clone is, and goes away when the run ends, also on Ctrl-C. The test programs keep their own
# runtime and temporary folders in the build folder (tests/CMakeLists.txt).
cluster=$(mktemp -d /tmp/expedicao-test.XXXXXX)
chmod 755 "$cluster"
cleanup() { bash "$here/tools/pg-cluster.sh" stop "$cluster" || true; rm -rf "$cluster"; }
trap cleanup EXIT
trap 'exit 130' INT TERM
# A test program that needs a cluster of its own (tst_reconexao stops and starts one) makes it
# here: the test programs' temporary folders are closed to the server's user.
mkdir -m 755 "$cluster/proprios"

port=$(EXPEDICAO_PG_FSYNC=off bash tools/pg-cluster.sh start "$cluster")
admin_password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
psql_admin() { bash "$here/tools/pg-cluster.sh" psql "$cluster" "$@"; }
psql_admin -d postgres -c "ALTER ROLE postgres PASSWORD '$admin_password'" >/dev/null
bash tools/load-sql.sh "$cluster" expedicao_modelo
bash tools/load-sql.sh "$cluster" expedicao_modelo_demo --demo
for t in expedicao_modelo expedicao_modelo_demo; do
  psql_admin -d postgres -c "ALTER DATABASE $t WITH IS_TEMPLATE true ALLOW_CONNECTIONS false" >/dev/null
done

export EXPEDICAO_PG_HOST=127.0.0.1
export EXPEDICAO_PG_PORT=$port
export EXPEDICAO_PG_ADMIN_USER=postgres
export EXPEDICAO_PG_ADMIN_PASSWORD=$admin_password
export EXPEDICAO_PG_TEMPLATE=expedicao_modelo
export EXPEDICAO_PG_TEMPLATE_DEMO=expedicao_modelo_demo
export EXPEDICAO_SOURCE_DIR=$here
export EXPEDICAO_PG_CLUSTERS=$cluster/proprios
export QT_QPA_PLATFORM=offscreen

cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
