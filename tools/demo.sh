#!/usr/bin/env bash
# The module's main job: builds, starts the demo's private PostgreSQL cluster under .work/
# (created and loaded with the demo data on first use, reused after) and runs the host program,
# which opens the shipping window. Arguments are passed on to the host program
# (for example: tools/demo.sh --screenshot /tmp/expedicao.png).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash tools/install-deps.sh
build=${EXPEDICAO_BUILD_DIR:-$here/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

cluster=$here/.work/pgdemo
mkdir -p "$here/.work"
chmod 755 "$here/.work"
port=$(bash tools/pg-cluster.sh start "$cluster")
if [ ! -f "$cluster/demo-loaded" ]; then
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- dropdb --if-exists -h "$cluster" -p "$port" -U postgres expedicao_demo
  else dropdb --if-exists -h "$cluster" -p "$port" -U postgres expedicao_demo; fi
  bash tools/load-sql.sh "$cluster" expedicao_demo --demo
  touch "$cluster/demo-loaded"
fi

# The demo station: its peripheral parameters are stored for the station "DEMO-ESTACAO" (the
# station name comes from ClientName, as on a remote-desktop station).
export ClientName=${ClientName:-DEMO-ESTACAO}
# The demo station logs in as the demo operator; any PG* variable set by the caller wins.
export PGHOST=${PGHOST:-127.0.0.1} PGPORT=${PGPORT:-$port} PGDATABASE=${PGDATABASE:-expedicao_demo}
export PGUSER=${PGUSER:-OPERADOR} PGPASSWORD=${PGPASSWORD:-operador}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
  echo "demo: no display found, running offscreen (use --screenshot FILE to see the window)" >&2
fi
# The outside services the module talks to (integration service, document manager).
"$build/sim/expedicao-servicos" &
servicos=$!
trap 'kill $servicos 2>/dev/null || true' EXIT
"$build/host/expedicao-host" "$@"
