#!/usr/bin/env bash
# Installs what Fathomix needs to build, test and run on Debian 12. Idempotent: when every
# package is already there it only checks and returns.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-translations-l10n
    libtinyxml-dev libboost-dev
    mdbtools mdbtools-dev fp-units-db zlib1g-dev libudev-dev
    libgtest-dev libgmock-dev libbenchmark-dev clang-format-14
    fonts-dejavu-core fonts-ipafont-gothic xvfb xauth poppler-utils locales
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    sudo=sudo
else
    sudo=
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
