#!/usr/bin/env bash
# Creates (first time) and starts a private PostgreSQL 15 cluster with orafce available.
# Usage: pg-start.sh [cluster-dir] [--fast]
#   cluster-dir  defaults to .pg/demo in the project (ignored by git)
#   --fast       test settings: no fsync, no full-page writes (data may be lost on a crash)
# The server runs as the postgres user, listens on a unix socket in <dir>/socket only,
# and requires the superuser password kept in <dir>/pgpass (read by libpq via PGPASSFILE).
set -euo pipefail
. "$(dirname "$0")/common.sh"

dir="$DEMO_CLUSTER"; fast=0
for a in "$@"; do
  case "$a" in
    --fast) fast=1 ;;
    -*) die "unknown option $a" ;;
    *) dir="$a" ;;
  esac
done
mkdir -p "$dir"; dir="$(cd "$dir" && pwd)"
[ -x "$PG_BIN/initdb" ] || die "PostgreSQL 15 server not found in $PG_BIN (run scripts/install-deps.sh)"
[ -f /usr/share/postgresql/15/extension/orafce.control ] || die "orafce for PostgreSQL 15 is not installed (run scripts/install-deps.sh)"

data="$dir/data"; sock="$dir/socket"
owner_gid="${SUDO_GID:-$(id -g)}"

if [ ! -f "$data/PG_VERSION" ]; then
  say "creating cluster in $data"
  mkdir -p "$data" "$sock"
  chown postgres: "$data"; chmod 700 "$data"
  umask 077
  pw="$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24)"
  pwfile="$(mktemp)"; printf '%s\n' "$pw" > "$pwfile"; chown postgres "$pwfile"
  as_postgres "$PG_BIN/initdb" -D "$data" -U postgres -E UTF8 --locale=C.UTF-8 \
      --auth-local=scram-sha-256 --auth-host=reject --pwfile="$pwfile" >"$dir/initdb.log" 2>&1 \
    || { rm -f "$pwfile"; cat "$dir/initdb.log" >&2; die "initdb failed"; }
  rm -f "$pwfile"
  printf '*:*:*:postgres:%s\n' "$pw" > "$dir/pgpass"; chmod 600 "$dir/pgpass"
  [ -n "${SUDO_UID:-}" ] && chown "$SUDO_UID:$owner_gid" "$dir/pgpass"
  cat >> "$data/postgresql.conf" <<CONF
# private project cluster
listen_addresses = ''
unix_socket_directories = '$sock'
unix_socket_permissions = 0770
lc_messages = 'C'
max_connections = 200
CONF
  if [ "$fast" = 1 ]; then
    printf 'fsync = off\nfull_page_writes = off\nsynchronous_commit = off\n' >> "$data/postgresql.conf"
  fi
fi
[ -f "$dir/pgpass" ] || die "$dir/pgpass is missing: remove $dir and start again"

# The socket directory is private: the postgres user and the invoking user's group only.
chown "postgres:$owner_gid" "$sock"; chmod 770 "$sock"

if as_postgres "$PG_BIN/pg_ctl" -D "$data" status >/dev/null 2>&1; then
  say "server already running ($dir)"
else
  say "starting server ($dir)"
  touch "$dir/server.log"; chown postgres "$dir/server.log"
  as_postgres "$PG_BIN/pg_ctl" -D "$data" -l "$dir/server.log" -w -t 60 start >/dev/null \
    || { tail -20 "$dir/server.log" >&2; die "server did not start; see $dir/server.log"; }
fi
use_cluster "$dir"
"$PG_BIN/pg_isready" -q -t 30 || die "server is not accepting connections on $sock"
say "ready; connect with: $(cluster_env "$dir")"
