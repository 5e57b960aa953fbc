#!/usr/bin/env bash
# Builds Pixalon with its tests and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --tests
# -O1 without debug information compiles in half the time of -O2 -g; the tests run in seconds
# either way. Warnings fail the build, so the tree stays free of them.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" \
  -DPIXALON_WERROR=ON >/dev/null
cmake --build build/test -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/test --output-on-failure -j"$(nproc)" --timeout 600

# The program as it ships (size-optimised, hardened) warns where the test tree does not: it
# is held to no warnings as well.
cmake -S . -B build/release-check -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIXALON_BUILD_TESTS=OFF \
  -DPIXALON_BUILD_BENCH=OFF -DPIXALON_WERROR=ON >/dev/null
cmake --build build/release-check --target pixalon -j"$(nproc)"

# The core tests and every reader's fuzz replay again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: the first report stops the test and fails the run.
# No optimisation, no windows or benchmarks, and the program's sources compiled in batches
# (a unity build) keep this tree quick to build.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1" -DPIXALON_SANITIZE=ON -DPIXALON_BUILD_BENCH=OFF \
  -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build build/sanitize -j"$(nproc)" --target core_tests fuzzers
ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build/sanitize -L core --output-on-failure -j"$(nproc)" --timeout 600
