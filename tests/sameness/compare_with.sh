#!/bin/bash
# Compares every result of both plug-in modules of two builds on the same
# seeded random parameters (quen_results): "identical", or the functions whose
# results differ and the first call that differs, with its parameter and both
# results.
#
# usage: tests/sameness/compare_with.sh BASELINE_BUILD_DIR [CURRENT_BUILD_DIR] [quen_results options]
#   CURRENT_BUILD_DIR defaults to build/release of this tree; options such as
#   --seed N or --count N are passed on (default: seed 1, 22000 calls a
#   function). The quen_results of the current build runs both sides (or
#   $QUEN_RESULTS when set), so both get the very same parameters.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
[ $# -ge 1 ] || { sed -n '7,11p' "$0"; exit 2; }
baseline=$(cd "$1" && pwd)
shift
current="$root/build/release"
if [ $# -ge 1 ] && [ "${1#--}" = "$1" ]; then
    current=$(cd "$1" && pwd)
    shift
fi

tool=${QUEN_RESULTS:-$current/tests/sameness/quen_results}
[ -x "$tool" ] || { echo "compare_with: no $tool; build the target quen_results there first" >&2; exit 2; }

modules() {
    local dir=$1
    for m in "$dir/host/Quenlix.so" "$dir/classic/QuenlixClassic.so"; do
        [ -f "$m" ] || { echo "compare_with: no $m" >&2; exit 2; }
    done
    echo "--module $dir/host/Quenlix.so --classic-module $dir/classic/QuenlixClassic.so"
}
baseModules=$(modules "$baseline")
currentModules=$(modules "$current")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC2086
"$tool" $baseModules "$@" > "$work/baseline.txt"
# shellcheck disable=SC2086
"$tool" $currentModules "$@" > "$work/current.txt"

if cmp -s "$work/baseline.txt" "$work/current.txt"; then
    echo "identical: $(tail -n 1 "$work/current.txt" | awk '{print $2 " calls, digest " $3}')"
    echo "  baseline: $baseline"
    echo "  current:  $current"
    exit 0
fi

echo "DIFFERENT results (baseline $baseline, current $current):"
diff "$work/baseline.txt" "$work/current.txt" | grep '^[<>]' | grep -v ' total ' || true

# The first function that differs, dumped on both sides: its first differing call.
first=$(diff <(awk '{print $1, $NF}' "$work/baseline.txt") <(awk '{print $1, $NF}' "$work/current.txt") |
        awk '/^[<>]/ {print $2; exit}' || true)
[ "$first" != "total" ] || exit 1
# shellcheck disable=SC2086
"$tool" $baseModules "$@" --only "$first" --dump "$work/baseline.dump" > /dev/null
# shellcheck disable=SC2086
"$tool" $currentModules "$@" --only "$first" --dump "$work/current.dump" > /dev/null
line=$(cmp "$work/baseline.dump" "$work/current.dump" | sed -n 's/.* line \([0-9]*\).*/\1/p' || true)
[ -n "$line" ] || line=$(( $(wc -l < "$work/current.dump") + 1 ))
echo
echo "first difference: $first, call $line of the seed's draw for it"
decode() {
    # The parameter as text (hex units, 4 digits each; 2 for the classic plug-in).
    local width=4
    case "$first" in Quen-*) width=2 ;; esac
    /usr/bin/python3 -c '
import sys
hexunits, width = sys.argv[1], int(sys.argv[2])
text = "".join(chr(int(hexunits[i:i + width], 16)) for i in range(0, len(hexunits), width))
print(repr(text)[:600])' "$1" "$width"
}
parameter=$(sed -n "${line}p" "$work/current.dump" | cut -f2)
echo "  parameter: $(decode "$parameter")"
echo "  baseline:  $(sed -n "${line}p" "$work/baseline.dump" | cut -f3 | cut -c1-600)"
echo "  current:   $(sed -n "${line}p" "$work/current.dump" | cut -f3 | cut -c1-600)"
exit 1
