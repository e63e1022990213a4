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
pids=$!
trap 'kill $pids 2>/dev/null || true; rm -f "$here/.work/balanca.tty" "$here/.work/leitor.tty"' EXIT

# The station's devices: the network scale of the demo data (generic frames on 127.0.0.1:9301), a
# DIGITRON scale and a barcode reader on pseudo-terminals linked under .work/. The station's
# second scale and its serial reader are pointed at those links on every start.
"$build/sim/expedicao-balanca" --model generica --tcp 9301 &
pids="$pids $!"
"$build/sim/expedicao-balanca" --model digitron --pty "$here/.work/balanca.tty" &
pids="$pids $!"
"$build/sim/expedicao-leitor" --pty "$here/.work/leitor.tty" --codes "$here/sim/codigos-demo.txt" \
  --delay 30000 --interval 15000 &
pids="$pids $!"
psql_demo() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- psql -X -q -h "$cluster" -p "$port" -U postgres -v ON_ERROR_STOP=1 -d expedicao_demo "$@"
  else psql -X -q -h "$cluster" -p "$port" -U postgres -v ON_ERROR_STOP=1 -d expedicao_demo "$@"; fi
}
psql_demo -v balanca="$here/.work/balanca.tty" -v leitor="$here/.work/leitor.tty" >/dev/null <<'SQL'
insert into vorta_pcp.parametro_balanca_item (
    id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, descricao_balanca,
    bits_dados, bits_parada, bits_segundos, caracter_estab, caracter_zerada, controle_fluxo,
    fim_string, inicio_string, numero_decimais, paridade, porta, posicoes_estab, posicoes_peso,
    tamanho_string, utiliza_estabilizacao_balanca, comunicacao, detectar_porta_serial)
values (2, 1, 3, 0, 'BALANCA DIGITRON DOCA 01 (SERIAL)', 8, 1, 9600, 'E', 'O', 'NENHUM',
        3, 2, 3, 'NENHUM', :'balanca', 2, 3, 6, 1, 'S', 0)
on conflict (id_parametro_balanca_item) do update set porta = excluded.porta;
update vorta_pcp.parametro_balanca
   set tipo_leitor = 'S', porta_leitor = :'leitor', bits_segundos_leitor = 9600,
       bits_dados_leitor = 8, bits_parada_leitor = 1, paridade_leitor = 'Nenhum',
       controle_fluxo_leitor = 'Nenhum', enviar_feedback_leitor_serial = 1
 where id_parametro_balanca = 1;
SQL
"$build/host/expedicao-host" "$@"
