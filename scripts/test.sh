#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs every test, including the
# decoder conformance check against the shared corpus, and checks the Debian package made
# from that build; then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target for a few seconds.
# Exits non-zero on any failure or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen

bash scripts/build.sh build/release Release
ctest --test-dir build/release --output-on-failure --timeout 600 --parallel "$(nproc)"
# The Debian package made from that build: installed, its programs and files checked, removed.
bash scripts/package-check.sh build/release

# The sanitizer build: -O1 keeps it fast enough to run everything, -g1 gives stack traces
# with lines at a fraction of the compile time of full debug information.
bash scripts/build.sh build/sanitize Debug -DQUORVANE_SANITIZE=ON -DQUORVANE_BUILD_BENCH=OFF \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
# Any report ends the program with an error; test programs, tools and the corpus check
# all see these. Leaks are checked everywhere except in Qt's own one-time allocations,
# which tests/sanitizer/lsan.supp names.
export ASAN_OPTIONS=abort_on_error=0:halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0
ctest --test-dir build/sanitize --output-on-failure --timeout 900 --parallel "$(nproc)"
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

# Fuzz targets: about a minute in all, as a smoke test; long runs are fuzz/run_fuzzers.sh's.
if command -v clang++ >/dev/null; then
  bash fuzz/run_fuzzers.sh --seconds 10 all
else
  echo "clang++ is missing: fuzz targets not run" >&2
  exit 1
fi
