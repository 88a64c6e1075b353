#!/usr/bin/env bash
# Builds the stand-in suite database from the SQL files beside this script.
# Usage: build.sh [--dbname NAME] [--force] [--no-demo]
# Connects with the libpq environment (PGHOST, PGUSER, PGPASSFILE; see scripts/pg-env.sh).
# Idempotent: a database built from the same files is left as it is; when the files
# changed (or with --force) the database is dropped and built again from empty.
# Demo users get random passwords, recorded in PGPASSFILE for libpq (demo-passwords.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
die() { echo "database/build.sh: error: $*" >&2; exit 1; }
say() { echo "database/build.sh: $*"; }

db=orbex; force=0; demo=1
while [ $# -gt 0 ]; do
  case "$1" in
    --dbname) db="$2"; shift ;;
    --force) force=1 ;;
    --no-demo) demo=0 ;;
    *) die "unknown argument $1" ;;
  esac
  shift
done
[[ "$db" =~ ^[a-z_][a-z0-9_]*$ ]] || die "invalid database name '$db'"
command -v psql >/dev/null || die "psql not found (run scripts/install-deps.sh)"
psql_admin() { psql -X -q -v ON_ERROR_STOP=1 -d postgres "$@"; }
psql_admin -c 'select 1' >/dev/null 2>&1 || die "cannot connect to the server (PGHOST=${PGHOST:-unset}); start it with scripts/pg-start.sh"

files=("$here"/[0-9][0-9]_*.sql)
if [ "$demo" = 0 ]; then
  files=($(printf '%s\n' "${files[@]}" | grep -v '/9[5-9]_'))
fi
hash="$(cat "$0" "${files[@]}" "$here"/demo/* | sha256sum | cut -c1-16)"
built="$(psql_admin -At -c "select shobj_description(oid, 'pg_database') from pg_database where datname = '$db'")"
if [ "$force" = 0 ] && [ "$built" = "orbex stand-in build $hash" ]; then
  say "database $db is up to date"
  exit 0
fi
if [ -n "$(psql_admin -At -c "select 1 from pg_database where datname = '$db'")" ]; then
  say "rebuilding database $db (its definition changed)"
  psql_admin -c "DROP DATABASE $db WITH (FORCE)"
else
  say "creating database $db"
fi
psql_admin -c "CREATE DATABASE $db ENCODING 'UTF8' TEMPLATE template0"

run() {
  psql -X -q -v ON_ERROR_STOP=1 -d "$db" --single-transaction \
       -v logo1="$(base64 -w0 "$here/demo/logo_empresa1.png")" \
       -v logo2="$(base64 -w0 "$here/demo/logo_empresa2.png")" \
       -f "$1" >/dev/null || die "failed in $(basename "$1")"
}
for f in "${files[@]}"; do
  say "applying $(basename "$f")"
  run "$f"
done

# Demo users log in with a password that lives only in the private password file.
if [ -n "${PGPASSFILE:-}" ]; then
  "$here/demo-passwords.sh" compras gerente consulta || die "cannot give the demo users their passwords"
fi
# The suite's three-part names ORBEX.PKG_X.ROUTINE resolve as database.schema.routine only
# in a database named orbex; check the main entry points answer there.
if [ "$db" = orbex ]; then
  psql -X -q -v ON_ERROR_STOP=1 -d "$db" -At >/dev/null <<'SQL' || die "smoke check of the built database failed"
select 1 from dual;
select orbex.pkg_orbex.get_empresa() from dual;
select orbex.pkg_orbex.get_no_insert(), orbex.pkg_orbex.get_no_update(), orbex.pkg_orbex.get_no_delete() from dual;
select orbex.pkg_erro.mensagem_erro('x') from dual;
select orbex.permissao_empresa(1) from dual;
SQL
fi
psql_admin -c "COMMENT ON DATABASE $db IS 'orbex stand-in build $hash'"
say "database $db built"
