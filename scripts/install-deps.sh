#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the project.
# Idempotent: packages already present are skipped; `apt-get update` runs once.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-l10n-tools libqt6svg6
  libgl1-mesa-dev libxkbcommon-dev
  libpq-dev postgresql-15 postgresql-15-orafce postgresql-client-15
  libgtest-dev libgmock-dev libbenchmark-dev
  libpoppler-cpp-dev poppler-utils
  fonts-dejavu-core
  socat
  file lintian  # cpack reads the binaries' links with file; the package test runs lintian
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: not root and no sudo available" >&2; exit 1; }
  SUDO="sudo"
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages already installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q || { echo "install-deps: apt-get update failed" >&2; exit 1; }
# The postgresql-common hook would create and start a default cluster on port 5432;
# the project runs its own private cluster, so ask the packaging not to.
if [ ! -f /etc/postgresql-common/createcluster.conf ]; then
  $SUDO mkdir -p /etc/postgresql-common/createcluster.d
  echo "create_main_cluster = false" | $SUDO tee /etc/postgresql-common/createcluster.d/no-main.conf >/dev/null
fi
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" \
  || { echo "install-deps: apt-get install failed for: ${missing[*]}" >&2; exit 1; }
echo "install-deps: done"
