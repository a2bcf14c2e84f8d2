#!/bin/sh
# Installs what is missing, builds the Release program into build/release and
# starts it; arguments are passed on (./run.sh project.zelkz).
set -eu
cd "$(dirname "$0")"

./scripts/install-deps.sh

JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELK_TESTS=OFF
cmake --build build/release -j "$JOBS"

if [ ! -x build/release/Zelk3 ]; then
    echo "run.sh: the program is not built yet; only the engine library exists." >&2
    exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: Zelk 3 needs a graphical session (no DISPLAY or WAYLAND_DISPLAY is set)." >&2
    exit 1
fi
exec build/release/Zelk3 "$@"
