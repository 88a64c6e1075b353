#!/usr/bin/env bash
# The main job: installs what is missing, builds, starts the private demo server with the
# sample database and runs the demo host. Arguments go to the host (see --help), e.g.
#   scripts/demo.sh --user consulta --language 3 --open parametros
# Without a display the host runs offscreen, saves window pictures and exits.
# It builds only what it runs (plug-in, host, converter, console, translation file);
# scripts/test.sh builds the tests.
set -euo pipefail
. "$(dirname "$0")/common.sh"
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh" orbex_runtime
"$ROOT/scripts/pg-start.sh" "$DEMO_CLUSTER"
use_cluster "$DEMO_CLUSTER"
"$ROOT/database/build.sh" --dbname orbex
say "starting the demo host (stop the server later with scripts/pg-stop.sh)"
exec "${BUILD_DIR:-$ROOT/build}/bin/orbex_demo_host" "$@"
