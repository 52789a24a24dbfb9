#!/usr/bin/env bash
# Fails when a source includes a header from a layer above its own.
# Layers, lowest first: platform, text, message, widgets, canvas, shell.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A rank=([platform]=0 [text]=1 [message]=2 [widgets]=3 [canvas]=4 [shell]=5)
bad=0
for layer in "${!rank[@]}"; do
  while IFS=: read -r file _ inc; do
    target=${inc%%/*}
    [ -n "${rank[$target]+x}" ] || continue
    [ "${rank[$target]}" -le "${rank[$layer]}" ] && continue
    echo "$file includes $inc, a layer above $layer"
    bad=1
  done < <(git grep -nE '^#include "' -- "$layer" | sed -E 's/^([^:]+):([0-9]+):#include "([^"]+)".*/\1:\2:\3/')
done
exit $bad
