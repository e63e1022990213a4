#!/bin/sh
# camadas_inclusao_raiz.sh SRC
# Every include of the module's own headers is written from src/ ("dir/File.h", no "..").
# An include written from the file's own folder ("janelas/X.h" in detail/) would be found beside
# the file, where the compiler looks first, and so reach a higher layer past the include trees.
set -eu
cd "$1"
fora=$(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . |
  grep -Ev '#[[:space:]]*include[[:space:]]*"(db|base|devices|loads|detail|labels|integrations|framework|modulo)/[A-Za-z0-9_/]+\.h"' || true)
if [ -n "$fora" ]; then
  echo "includes not written from src/:"
  echo "$fora" | sed 's/^/  /'
  exit 1
fi
