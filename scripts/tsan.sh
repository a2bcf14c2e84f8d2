#!/bin/sh
# Builds the headless test programs with ThreadSanitizer into build/tsan and
# runs each of them several times in shuffled order: rounds (default 3).
# Outside the normal test run, which uses AddressSanitizer (the two do not
# mix); the GUI tests are left out. Exits non-zero when a test failed or
# ThreadSanitizer reported something; each program's output names the
# shuffle seed to repeat its order with --gtest_random_seed.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
ROUNDS=${1:-3}

./scripts/install-deps.sh

JOBS=$(nproc 2>/dev/null || echo 2)
FOLDERS="platform foundation engine processing filters"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELK_SANITIZE=OFF -DZELK_BENCH=OFF \
      -DCMAKE_C_FLAGS="-fsanitize=thread -O1 -g" -DCMAKE_CXX_FLAGS="-fsanitize=thread -O1 -g" \
      -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_MODULE_LINKER_FLAGS=-fsanitize=thread
TARGETS="zelk_test_parser zelk_test_parser_nofree"
for folder in $FOLDERS; do
    TARGETS="$TARGETS zelk_test_$folder"
done
# shellcheck disable=SC2086
cmake --build build/tsan -j "$JOBS" --target $TARGETS

export TSAN_OPTIONS="suppressions=$ROOT/tests/tsan.supp second_deadlock_stack=1 halt_on_error=0 exitcode=66"
failed=""
round=1
while [ "$round" -le "$ROUNDS" ]; do
    for folder in $FOLDERS; do
        echo "tsan: round $round, $folder"
        if ! "build/tsan/tests/zelk_test_$folder" --gtest_shuffle; then
            failed="$failed $folder(round $round)"
        fi
    done
    round=$((round + 1))
done

if [ -n "$failed" ]; then
    echo "tsan: failures or reports in:$failed" >&2
    exit 1
fi
echo "tsan: clean"
