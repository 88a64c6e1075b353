#!/usr/bin/env bash
# The plug-in exports only its C entry points: every symbol it defines in its dynamic
# symbol table must be one of them.
set -euo pipefail
lib="$1"
allowed='^(DBSync|Ex_F_ParametrosCompraGado|Ex_F_LotesRastreadosD7|LibExit|_init|_fini|__bss_start|_edata|_end)$'
[ -f "$lib" ] || { echo "no such library: $lib" >&2; exit 1; }
unexpected="$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TtWwVvDdBbRrUu]$/ {print $3}' | grep -Ev "$allowed" || true)"
if [ -n "$unexpected" ]; then
  echo "unexpected exported symbols in $lib:" >&2
  echo "$unexpected" | head -20 >&2
  exit 1
fi
echo "exports of $(basename "$lib"): $(nm -D --defined-only "$lib" | awk '{print $3}' | grep -E "$allowed" | tr '\n' ' ')"
