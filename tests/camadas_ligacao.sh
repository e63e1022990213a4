#!/bin/sh
# The layers' archives, highest first: fails when an archive needs a symbol that only a higher
# layer defines (a lower layer relying on a higher one at link time, which its includes hide).
set -eu
acima=$(mktemp)
precisa=$(mktemp)
trap 'rm -f "$acima" "$precisa"' EXIT
falhou=0
for arquivo in "$@"; do
  nm -u "$arquivo" | awk 'NF == 2 { print $2 }' | sort -u > "$precisa"
  de_cima=$(comm -12 "$precisa" "$acima")
  if [ -n "$de_cima" ]; then
    echo "$(basename "$arquivo") needs symbols of a higher layer:"
    echo "$de_cima" | c++filt | sed 's/^/  /'
    falhou=1
  fi
  nm -g --defined-only "$arquivo" | awk 'NF == 3 && $2 != "W" && $2 != "V" { print $3 }' >> "$acima"
  sort -u -o "$acima" "$acima"
done
exit $falhou
