#!/bin/sh
# camadas_ligacao.sh [-x LIBRARY] ARCHIVE...
# The layers' archives, highest first: fails when an archive needs a symbol that only a higher
# layer defines (a lower layer relying on a higher one at link time, which its includes hide).
# "-x LIBRARY" before an archive: that archive and every one after it may need no symbol the
# shared library defines (Qt Widgets and Print Support below the windows layer).
set -eu
acima=$(mktemp)
precisa=$(mktemp)
proibidos=$(mktemp)
trap 'rm -f "$acima" "$precisa" "$proibidos"' EXIT
falhou=0
while [ $# -gt 0 ]; do
  if [ "$1" = "-x" ]; then
    nm -D --defined-only "$2" | awk 'NF == 3 && $2 != "A" { sub(/@.*/, "", $3); print $3 }' >> "$proibidos"
    sort -u -o "$proibidos" "$proibidos"
    bibliotecas="${bibliotecas:+$bibliotecas, }$(basename "$2")"
    shift 2
    continue
  fi
  arquivo=$1
  shift
  nm -u "$arquivo" | awk 'NF == 2 { print $2 }' | sort -u > "$precisa"
  de_cima=$(comm -12 "$precisa" "$acima")
  if [ -n "$de_cima" ]; then
    echo "$(basename "$arquivo") needs symbols of a higher layer:"
    echo "$de_cima" | c++filt | sed 's/^/  /'
    falhou=1
  fi
  de_fora=$(comm -12 "$precisa" "$proibidos")
  if [ -n "$de_fora" ]; then
    echo "$(basename "$arquivo") needs symbols of $bibliotecas, which only the windows use:"
    echo "$de_fora" | c++filt | sed 's/^/  /'
    falhou=1
  fi
  nm -g --defined-only "$arquivo" | awk 'NF == 3 && $2 != "W" && $2 != "V" { print $3 }' >> "$acima"
  sort -u -o "$acima" "$acima"
done
exit $falhou
