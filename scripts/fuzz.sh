#!/usr/bin/env bash
# Builds the core's fuzz targets with clang (libFuzzer, with the address and undefined
# behaviour sanitizers) into build-fuzz/ (or $FUZZ_BUILD_DIR) and runs them side by side, each for
# $FUZZ_SECONDS seconds (30 unless set) from its seeds in tests/data/. A crash, a failed
# check, a hang (an input running over 10 s), a leak or a sanitizer report fails the run; the
# input that did it is kept in build-fuzz/crashers/ and belongs with the seeds once fixed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-30}
data=$root/tests/data
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DDROMB_FUZZ=ON >/dev/null
start=$SECONDS
cmake --build "$build" -j "$(nproc)"
echo "fuzz build: $((SECONDS - start)) s"

# Each target and its seed folders; the readers start from every byte fixture of the tests.
targets=(fuzz_strtofloat fuzz_strtoint fuzz_float_format fuzz_value_list fuzz_pair_file)
declare -A seeds=(
    [fuzz_strtofloat]="$data/fuzz/strtofloat"
    [fuzz_strtoint]="$data/fuzz/strtoint"
    [fuzz_float_format]="$data/fuzz/float_format"
    [fuzz_value_list]="$data $data/fuzz/import"
    [fuzz_pair_file]="$data $data/fuzz/import"
)
# Freed memory waits in a smaller quarantine than the default 256 MB: with the default a
# target's memory keeps growing (1.8 GB after 8 minutes) until it passes -rss_limit_mb;
# with 64 MB it levels off near 200 MB. Inputs are small, so use after free is still caught.
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=64
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/crashers" "$build/logs"
declare -A pids
for target in "${targets[@]}"; do
    # New inputs go to a corpus of the build's own; the seeds in the source stay as they are.
    mkdir -p "$build/corpus/$target"
    # shellcheck disable=SC2086 # the seed folders are separate words
    "$build/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/crashers/$target-" "$build/corpus/$target" ${seeds[$target]} \
        >"$build/logs/$target.log" 2>&1 &
    pids[$target]=$!
done
start=$SECONDS
passed=0 failed=0
for target in "${targets[@]}"; do
    if wait "${pids[$target]}"; then
        passed=$((passed + 1))
        sed -n "s/^Done \([0-9]*\) runs in \([0-9]*\) second.*/$target: \1 runs in \2 s/p" \
            "$build/logs/$target.log"
    else
        failed=$((failed + 1))
        echo "FAIL: $target (log: $build/logs/$target.log)"
        grep -v '^#[0-9]' "$build/logs/$target.log" | tail -n 60
    fi
done
echo "fuzz runs: $((SECONDS - start)) s"
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
