#!/bin/sh
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer into build/test, and runs every test.
set -eu
cd "$(dirname "$0")"
ROOT=$(pwd)

./scripts/install-deps.sh

JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELK_SANITIZE=ON \
      -DZELK_BENCH=OFF -DCMAKE_CXX_FLAGS="-O1 -g"
cmake --build build/test -j "$JOBS"

# The installed layout: the program in bin/, its resources in share/zelk3/.
PREFIX=$(mktemp -d)
cmake --install build/test --prefix "$PREFIX" >/dev/null
for f in bin/Zelk3 share/zelk3/ZelkResources.xml share/applications/zelk3.desktop \
         share/mime/packages/zelk3.xml share/icons/hicolor/scalable/apps/zelk3.svg \
         share/icons/hicolor/scalable/mimetypes/application-x-zelk3-project.svg; do
    if [ ! -f "$PREFIX/$f" ]; then
        echo "test.sh: cmake --install did not give $f" >&2
        exit 1
    fi
done
rm -rf "$PREFIX"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$ROOT/tests/ubsan.supp"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"

CTEST="ctest --test-dir build/test --output-on-failure --timeout 300 -j $JOBS"

# GUI tests need a display; give them a virtual one when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    CTEST="xvfb-run -a -s '-screen 0 1280x1024x24' $CTEST"
fi

# Tests must never resolve a name off this machine: when we may, run them in
# a mount namespace whose resolver is the loopback address only.
RESOLV="$ROOT/build/test/resolv.loopback.conf"
echo "nameserver 127.0.0.1" > "$RESOLV"
INNER="mount --bind '$RESOLV' /etc/resolv.conf && exec $CTEST"
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
    exec unshare -m sh -c "$INNER"
elif unshare -rm true 2>/dev/null; then
    exec unshare -rm sh -c "$INNER"
else
    echo "test.sh: no mount namespace here; running with the machine's resolver" >&2
    eval "exec $CTEST"
fi
