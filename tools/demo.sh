#!/usr/bin/env bash
# The module's main job: builds, starts the demo's private PostgreSQL cluster (created and loaded
# with the demo data on first use, reused after), starts the simulated devices and services and
# runs the host program, which opens the shipping window. When the window closes, the simulators
# stop, and so does the server when this run started it. Arguments are passed on to the host
# program (for example: tools/demo.sh --screenshot /tmp/expedicao.png).
#
# The cluster lives in .work/pgdemo of the tree. As root the server runs as the OS user
# "postgres", which cannot enter a tree under a folder closed to it (a clone under /root): the
# cluster then lives in /var/tmp/expedicao-demo-<hash of the tree's path>/pgdemo. The variable
# EXPEDICAO_DEMO_CLUSTER chooses another folder. The run prints the folder it uses.
# EXPEDICAO_DEMO_LEITOR=serial gives the station a simulated serial barcode reader instead of its
# code field (see below).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash tools/install-deps.sh
build=${EXPEDICAO_BUILD_DIR:-$here/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

mkdir -p "$here/.work"
chmod 755 "$here/.work"
cluster=${EXPEDICAO_DEMO_CLUSTER:-}
if [ -z "$cluster" ]; then
  cluster=$here/.work/pgdemo
  if [ "$(id -u)" -eq 0 ] && ! (cd / && runuser -u postgres -- test -x "$here/.work"); then
    cluster=/var/tmp/expedicao-demo-$(printf '%s' "$here" | sha1sum | cut -c1-12)/pgdemo
    mkdir -p "$(dirname "$cluster")"
    chmod 755 "$(dirname "$cluster")"
  fi
fi
pg() { bash "$here/tools/pg-cluster.sh" "$@"; }

started_server=0
pids=""
host_pid=""
runtime=""
cleanup() {
  # shellcheck disable=SC2086
  [ -z "$pids" ] || kill $pids 2>/dev/null || true
  rm -f "$here/.work/balanca.tty" "$here/.work/leitor.tty"
  [ -z "$runtime" ] || rm -rf "$runtime"
  if [ "$started_server" = 1 ]; then
    echo "demo: stopping the demo's database server" >&2
    pg stop "$cluster"
  fi
}
# Ctrl-C (or a kill of this script) closes the host's windows as the operator would, so that the
# module lets go of its serial ports and their locks; after 15 s it is killed.
stop_host() {
  [ -n "$host_pid" ] || return 0
  kill -TERM "$host_pid" 2>/dev/null || return 0
  for _ in $(seq 150); do
    kill -0 "$host_pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$host_pid" 2>/dev/null || true
}
trap cleanup EXIT
trap 'echo "demo: stopping" >&2; stop_host; exit 130' INT TERM

if ! pg status "$cluster"; then started_server=1; fi
port=$(pg start "$cluster")
cluster=$(cd "$cluster" && pwd)
echo "demo: database cluster in $cluster (port $port)" >&2
# The demo database is loaded once and kept between runs. The marker holds a digest of sql/: when
# the database's definitions or the demo data changed since (a newer checkout), the database is
# loaded again, so the module never runs against tables or routines it does not know.
digest=$(cd "$here" && find sql -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -d' ' -f1)
if [ ! -f "$cluster/demo-loaded" ] || [ "$(cat "$cluster/demo-loaded")" != "$digest" ]; then
  if [ -f "$cluster/demo-loaded" ]; then
    echo "demo: sql/ changed since the demo data were loaded; loading them again" >&2
  fi
  pg psql "$cluster" -d postgres -c "SET client_min_messages = warning" -c "DROP DATABASE IF EXISTS expedicao_demo" >/dev/null
  bash tools/load-sql.sh "$cluster" expedicao_demo --demo
  echo "$digest" > "$cluster/demo-loaded"
fi

# Free TCP ports on 127.0.0.1 for the simulators, all different (a second demo on the machine
# takes others).
taken=" $port "
free_port() {
  local p low=32768 high
  # Below the kernel's range for outgoing connections, where a client's socket can take a port.
  if [ -r /proc/sys/net/ipv4/ip_local_port_range ]; then
    read -r low high < /proc/sys/net/ipv4/ip_local_port_range || low=32768
  fi
  [ "$low" -gt 21000 ] || low=60001
  for p in $(shuf -i 20000-$((low - 1)) -n 200); do
    case "$taken" in *" $p "*) continue ;; esac
    if ! (exec 3<>/dev/tcp/127.0.0.1/"$p") 2>/dev/null; then echo "$p"; return 0; fi
  done
  echo "demo: no free port found" >&2; return 1
}
port_scale=$(free_port); taken="$taken$port_scale "
port_integration=$(free_port); taken="$taken$port_integration "
port_registry=$(free_port); taken="$taken$port_registry "
port_printer=$(free_port); taken="$taken$port_printer "

# The host and the simulators get a runtime folder of their own (XDG_RUNTIME_DIR) and a temporary
# folder of their own, where the module keeps its work folder (QUORVANE/, with PORT.INI and the
# label files it writes); both are removed when the demo ends.
runtime=$(mktemp -d "$here/.work/run.XXXXXX")
mkdir -m 700 "$runtime/tmp"
privado=(env XDG_RUNTIME_DIR="$runtime" TMPDIR="$runtime/tmp")

# The outside services the module talks to (integration service, document manager).
"${privado[@]}" "$build/sim/expedicao-servicos" --integration-port "$port_integration" --registry-port "$port_registry" &
pids="$pids $!"
# The station's devices: the network scale of the demo data (generic frames over TCP) and a
# DIGITRON scale on a pseudo-terminal linked under .work/.
"${privado[@]}" "$build/sim/expedicao-balanca" --model generica --tcp "$port_scale" &
pids="$pids $!"
# The station's label printer: a network label printer that keeps every job it receives as a
# file under .work/etiquetas/.
mkdir -p "$here/.work/etiquetas"
"${privado[@]}" "$build/sim/expedicao-impressora" --porta "$port_printer" --pasta "$here/.work/etiquetas" >/dev/null &
pids="$pids $!"
"${privado[@]}" "$build/sim/expedicao-balanca" --model digitron --pty "$here/.work/balanca.tty" &
pids="$pids $!"
# The station reads labels typed into its code field, as a keyboard-emulating reader types them.
# With EXPEDICAO_DEMO_LEITOR=serial it reads a serial reader instead, a simulated one that sends
# the labels of sim/codigos-demo.txt (docs/etiquetas-demo.md).
tipo_leitor=T leitor=""
if [ "${EXPEDICAO_DEMO_LEITOR:-}" = serial ]; then
  tipo_leitor=S leitor=$here/.work/leitor.tty
  "${privado[@]}" "$build/sim/expedicao-leitor" --pty "$leitor" --codes "$here/sim/codigos-demo.txt" \
    --delay 30000 --interval 15000 &
  pids="$pids $!"
fi
sleep 0.5
for p in $pids; do
  kill -0 "$p" 2>/dev/null || { echo "demo: a simulator did not start (see above)" >&2; exit 1; }
done

# Where this run's simulators are, on every start: the station's second scale (and its serial
# reader) on the pseudo-terminal links, the network scale, the integration service and the
# document manager on the ports chosen above.
pg psql "$cluster" -d expedicao_demo -v balanca="$here/.work/balanca.tty" -v tipo_leitor="$tipo_leitor" \
  -v leitor="$leitor" -v porta_balanca="$port_scale" -v url_integracao="http://127.0.0.1:$port_integration/" \
  -v porta_registro="$port_registry" -v impressora="127.0.0.1:$port_printer" >/dev/null <<'SQL'
insert into vorta_pcp.parametro_balanca_item (
    id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, descricao_balanca,
    bits_dados, bits_parada, bits_segundos, caracter_estab, caracter_zerada, controle_fluxo,
    fim_string, inicio_string, numero_decimais, paridade, porta, posicoes_estab, posicoes_peso,
    tamanho_string, utiliza_estabilizacao_balanca, comunicacao, detectar_porta_serial)
values (2, 1, 3, 0, 'BALANCA DIGITRON DOCA 01 (SERIAL)', 8, 1, 9600, 'E', 'O', 'NENHUM',
        3, 2, 3, 'NENHUM', :'balanca', 2, 3, 6, 1, 'S', 0)
on conflict (id_parametro_balanca_item) do update set porta = excluded.porta;
update vorta_pcp.parametro_balanca
   set tipo_leitor = :'tipo_leitor', porta_leitor = nullif(:'leitor', ''), bits_segundos_leitor = 9600,
       bits_dados_leitor = 8, bits_parada_leitor = 1, paridade_leitor = 'Nenhum',
       controle_fluxo_leitor = 'Nenhum', enviar_feedback_leitor_serial = 1
 where id_parametro_balanca = 1;
update vorta_pcp.parametro_balanca_item set ip = '127.0.0.1', ip_porta = :'porta_balanca'
 where id_parametro_balanca_item = 1;
update vorta_mat.integracao_api set url = :'url_integracao' where id_integracao_api = 900;
update vorta_nfe.parametros set edoc_host = '127.0.0.1', edoc_porta = :'porta_registro';
update vorta_pcp.parametro_balanca set porta_impressora_1 = :'impressora'
 where estacao = 'DEMO-ESTACAO';
SQL
echo "demo: scale on 127.0.0.1:$port_scale, integration service on $port_integration," \
  "document manager on $port_registry, label printer on $port_printer" \
  "(its jobs in .work/etiquetas/)" >&2
echo "demo: while the window is open, query the database with:" \
  "tools/pg-cluster.sh psql $cluster -d expedicao_demo" >&2

# The demo station: its peripheral parameters are stored for the station "DEMO-ESTACAO" (the
# station name comes from ClientName, as on a remote-desktop station).
export ClientName=${ClientName:-DEMO-ESTACAO}
# The demo station logs in as the demo operator; any PG* variable set by the caller wins.
export PGHOST=${PGHOST:-127.0.0.1} PGPORT=${PGPORT:-$port} PGDATABASE=${PGDATABASE:-expedicao_demo}
export PGUSER=${PGUSER:-OPERADOR} PGPASSWORD=${PGPASSWORD:-operador}
# Without a display the window is served over VNC on a free port of 127.0.0.1 (Qt's own vnc
# platform; the host lets it listen on the loopback only). A run that only saves a screenshot or
# a report needs no viewer and runs offscreen.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  sem_janela=0
  for a in "$@"; do
    case "$a" in --screenshot | --screenshot=* | --relatorio | --relatorio=* | -h | --help | --help-all) sem_janela=1 ;; esac
  done
  if [ "$sem_janela" = 1 ]; then
    export QT_QPA_PLATFORM=offscreen
  else
    port_vnc=$(free_port)
    export QT_QPA_PLATFORM="vnc:size=1280x800:port=$port_vnc"
    echo "demo: no display found; the window is served over VNC on 127.0.0.1:$port_vnc" \
      "(this machine only, no password): connect a VNC viewer to 127.0.0.1::$port_vnc, or from" \
      "another machine through ssh -L 5901:127.0.0.1:$port_vnc to a viewer on localhost:1." \
      "Close the window or press Ctrl-C to stop the demo." >&2
  fi
fi
status=0
# In the background, so that a signal to this script reaches its trap at once.
"${privado[@]}" "$build/host/expedicao-host" "$@" &
host_pid=$!
wait "$host_pid" || status=$?
host_pid=""
exit "$status"
