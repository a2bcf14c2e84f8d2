#!/bin/sh
# Installs every Debian package Zelk 3 and its tests need. Runs apt-get only
# when something is missing, as root or through sudo.
set -eu

PACKAGES="
g++ cmake ninja-build pkg-config
libwxgtk3.2-dev libwxgtk-webview3.2-dev libwebkit2gtk-4.0-dev
libcurl4-openssl-dev ca-certificates
libpcre2-dev libpugixml-dev libzip-dev zlib1g-dev unzip
duktape-dev libxlsxwriter-dev libsqlite3-dev libsecret-1-dev libseccomp-dev
libcpp-httplib-dev libssl-dev
googletest libgtest-dev libgmock-dev
xvfb xauth libx11-dev
ccache
wget2
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

echo "install-deps: installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO="sudo -n"
else
    echo "install-deps: these packages are missing:$missing" >&2
    echo "install-deps: run this script as root (or with sudo rights) to install them." >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
