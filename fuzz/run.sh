#!/usr/bin/env bash
# Builds the scale frame fuzz target with clang (libFuzzer, ASan, UBSan) and runs it.
# Usage: fuzz/run.sh [seconds]   (default 60). Prints libFuzzer's final statistics.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
segundos=${1:-60}
case "$segundos" in ''|*[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;; esac

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then apt-get update -qq && apt-get install -y -qq clang libclang-rt-14-dev >/dev/null
  else sudo apt-get update -qq && sudo apt-get install -y -qq clang libclang-rt-14-dev >/dev/null; fi
fi

build=${FUZZ_BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >/dev/null

corpus="$build/corpus"
mkdir -p "$corpus" "$build/achados"
# A few seeds: a generic frame, a bracket frame, a sequence frame, TOLEDO continuous frames (at
# rest, moving, negative), LIDER and DIGITRON frames with a sign ahead of the weight field.
printf '\x0a\x00\x00\x02\x02\x07\x03\x02E\x01\x03\x00\x02\x5b\x5dE001234\r\n' > "$corpus/generica"
printf '\x00\x02\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x02\x5b\x5d[U12.345]\xff[12.345]\xff[12.345]' > "$corpus/colchetes"
printf '\x00\x00\x01\x02\x00\x07\x03\x00\x00\x01\x00\x00\x02\x5b\x5d0001 001234\xff0001 001234' > "$corpus/sequencia"
printf '\x00\x00\x00\x00\x04\x07\x03\x03\x30\x01\x00\x00\x02\x02\x0d\x02-0 012345000000\r\x1c\xff\x02-8 012345000000\r\xff\x02-2 012345000000\r' > "$corpus/toledo"
printf '\x00\x00\x00\x00\x04\x07\x00\x03E\x01\x00\x00\x02\x02\x03\x02E-15.000\x03\xff\x02E 15,000\x03\xff\x02E-015000\x03' > "$corpus/lider-digitron"

cd "$build"
set +e
./fuzz_balanca -max_total_time="$segundos" -print_final_stats=1 -artifact_prefix="$build/achados/" \
  -max_len=4096 "$corpus" > "$build/fuzz.log" 2>&1
rc=$?
set -e
grep -E '^stat::|^#[0-9]+.*DONE|ERROR|SUMMARY' "$build/fuzz.log" || true
ls "$build/achados" | sed 's/^/artifact: /'
exit $rc
