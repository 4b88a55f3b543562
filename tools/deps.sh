#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# One list, used by both ./run and ./test. Only missing packages are installed.
set -euo pipefail

PACKAGES=(
    build-essential clang clang-format-14 cmake ninja-build pkg-config git
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
    nlohmann-json3-dev zlib1g-dev libzip-dev libssl-dev libcurl4-openssl-dev
    libpcre2-dev libhowardhinnant-date-dev libcpp-httplib-dev libsqlite3-dev
    libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev
    fonts-wqy-microhei tzdata ca-certificates
    xvfb xauth # a virtual display for the window benchmark (bench/app)
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
