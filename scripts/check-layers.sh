#!/usr/bin/env bash
# Fails when a source includes a header from a layer above its own.
# Layers, lowest first: platform, text, widgets, canvas, shell. The widgets may
# use the shell's message record and mouse wrappers (shell/message.h,
# shell/mouse.h), which every widget's handler takes.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A rank=([platform]=0 [text]=1 [widgets]=2 [canvas]=3 [shell]=4)
bad=0
for layer in "${!rank[@]}"; do
  while IFS=: read -r file _ inc; do
    target=${inc%%/*}
    [ -n "${rank[$target]+x}" ] || continue
    [ "${rank[$target]}" -le "${rank[$layer]}" ] && continue
    case "$inc" in shell/message.h|shell/mouse.h) [ "${rank[$layer]}" -ge 2 ] && continue ;; esac
    echo "$file includes $inc, a layer above $layer"
    bad=1
  done < <(git grep -nE '^#include "' -- "$layer" | sed -E 's/^([^:]+):([0-9]+):#include "([^"]+)".*/\1:\2:\3/')
done
exit $bad
