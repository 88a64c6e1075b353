#!/usr/bin/env bash
# Gives each user named on the command line that has no line in PGPASSFILE yet a random
# password, and records it there (mode 0600) for libpq.
# Usage: demo-passwords.sh USER...   (connects with the libpq environment, as build.sh)
# A password never appears on a command line, which every local user can read while the
# program runs: the statement goes to psql on standard input, and the server is told to
# keep it out of its log.
set -euo pipefail
die() { echo "database/demo-passwords.sh: error: $*" >&2; exit 1; }
[ -n "${PGPASSFILE:-}" ] || die "PGPASSFILE is not set"
umask 077
for u in "$@"; do
  [[ "$u" =~ ^[a-z_][a-z0-9_]*$ ]] || die "invalid user name '$u'"
  grep -q "^\*:\*:\*:$u:" "$PGPASSFILE" 2>/dev/null && continue
  pw="$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)"
  printf "SET log_statement = 'none';\nSET log_min_error_statement = 'panic';\nALTER ROLE %s PASSWORD '%s';\n" \
    "$u" "$pw" | psql -X -q -v ON_ERROR_STOP=1 -d postgres >/dev/null
  printf '*:*:*:%s:%s\n' "$u" "$pw" >> "$PGPASSFILE"
done
