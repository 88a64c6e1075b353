# Shared definitions for the project's scripts; source it, do not run it.
# Paths of a private PostgreSQL cluster: <dir>/data (server files), <dir>/socket
# (unix socket, no TCP), <dir>/pgpass (superuser password, mode 0600), <dir>/server.log.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PG_BIN="${PG_BIN:-/usr/lib/postgresql/15/bin}"
DEMO_CLUSTER="${DEMO_CLUSTER:-$ROOT/.pg/demo}"

die() { echo "$(basename "$0"): error: $*" >&2; exit 1; }
say() { echo "$(basename "$0"): $*"; }

# Runs a command as the postgres system user (initdb and the server refuse root).
as_postgres() {
  if [ "$(id -un)" = postgres ]; then "$@"
  elif [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"
  else sudo -u postgres -- "$@"
  fi
}

# Prints the libpq environment of the cluster in <dir> as shell assignments.
cluster_env() {
  local dir="$1"
  echo "export PGHOST='$dir/socket' PGPORT=5432 PGUSER=postgres PGPASSFILE='$dir/pgpass'"
}

use_cluster() {
  eval "$(cluster_env "$1")"
}
