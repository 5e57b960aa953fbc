#!/usr/bin/env bash
# Builds Pixalon with its tests and runs every test headless, in two trees that share no
# compiling: the program as it ships with the window tests, and the core tests and fuzz
# replays under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --tests
export QT_QPA_PLATFORM=offscreen

# The program as it ships (size-optimised, hardened), held to no warnings, and the window
# tests driving it.
cmake -S . -B build/release-check -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIXALON_WERROR=ON >/dev/null
cmake --build build/release-check -j"$(nproc)" --target pixalon ui_tests
ctest --test-dir build/release-check -L window --output-on-failure -j"$(nproc)" --timeout 600

# The core tests and every reader's fuzz replay, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: the first report stops the test and fails the run. The core
# at -O1, as the replays run a hundred thousand inputs through it (at -O0 they take four
# times as long), the tests' own code unoptimised, and each room of the core compiled in
# batches (a unity build).
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DPIXALON_SANITIZE=ON -DPIXALON_WERROR=ON \
  -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build build/sanitize -j"$(nproc)" --target core_tests fuzzers
ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build/sanitize -L core --output-on-failure -j"$(nproc)" --timeout 600
