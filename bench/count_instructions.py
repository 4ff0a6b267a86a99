#!/usr/bin/python3
"""Exact instructions per call of every benchmark case, ours and zint's.

Runs each side of each case of quen_instruction_cases under callgrind twice,
for two iteration counts, and takes the difference: the instructions of the
extra calls alone, start-up and loading cancelled, the same on every run
however loaded the machine. The loop's own cost (the case "harness") is taken
off every figure, and off our side of an encoder case also what the wrapper
adds that calls the encoder (the cases "harness/...": the same wrapper around
a stand-in that does nothing), so that the figure is the encoder's own.
Prints a Markdown table: case | ours | zint | ratio (zint's instructions
over ours), then for the calls through the plug-in's entry point
the host library stand-in's share (the same call to a handler that makes
only the host library calls, reading the parameter and handing back the same
result; beside it a handler that does nothing) and what remains for the
plug-in: its encoder and what its handler adds.

usage: bench/count_instructions.py [--driver PATH] [--cases REGEX]
           [--iterations LOW,HIGH] [--jobs N] [--json FILE]
  --driver      quen_instruction_cases (default: build/release/bench/...)
  --cases       only the cases whose name matches (re.search)
  --iterations  the two iteration counts (default 200,1200)
  --jobs        callgrind runs at once (default 2)
  --json        also write the figures there
"""

import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DRIVER = os.path.join(HERE, "..", "build", "release", "bench", "quen_instruction_cases")
COLLECTED = re.compile(r"Collected : (\d+)")


def instructions(driver, case, side, iterations):
    """All instructions of one run of the driver under callgrind."""
    run = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", driver, case, side, str(iterations)],
        capture_output=True, text=True, check=False)
    found = COLLECTED.search(run.stderr)
    if run.returncode != 0 or not found:
        raise RuntimeError(f"{case} {side}: callgrind run failed:\n{run.stderr[-2000:]}")
    return int(found.group(1))


def per_call(driver, case, side, low, high):
    """Instructions per call: the difference of two runs over the extra calls."""
    return (instructions(driver, case, side, high) - instructions(driver, case, side, low)) / (high - low)


def list_cases(driver):
    """(name, sides, encoder case, zint key, harness case) of every case."""
    out = subprocess.run([driver, "--list"], capture_output=True, text=True, check=True).stdout
    cases = []
    for line in out.splitlines():
        name, *words = line.split()
        sides = [w for w in words if "=" not in w]
        named = dict(w.split("=", 1) for w in words if "=" in w)
        cases.append((name, sides, named.get("encoder"), named.get("zint"), named.get("harness")))
    return cases


def cell(name):
    """A case name as a table cell: its option bars escaped."""
    return name.replace("|", "\\|")


def figure(value):
    return "–" if value is None else f"{value:,.0f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--driver", default=DEFAULT_DRIVER)
    parser.add_argument("--cases", default="")
    parser.add_argument("--iterations", default="200,1200")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--json")
    args = parser.parse_args()
    low, high = (int(n) for n in args.iterations.split(","))
    if not os.access(args.driver, os.X_OK):
        sys.exit(f"count_instructions: no driver at {args.driver} (build the target quen_instruction_cases)")

    listed = list_cases(args.driver)
    wanted = {name for name, _, _, _, _ in listed if name == "harness" or re.search(args.cases, name)}
    wanted |= {encoder for name, _, encoder, _, _ in listed if name in wanted and encoder}
    wanted |= {harness for name, _, _, _, harness in listed if name in wanted and harness}
    cases = [case for case in listed if case[0] in wanted]
    # zint's side is counted once for every case that encodes the same data.
    zint_case = {}
    for name, _, _, zint, _ in cases:
        zint_case.setdefault(zint, name)
    runs = [(name, side) for name, sides, _, zint, _ in cases for side in sides
            if side != "zint" or zint_case[zint] == name]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {run: pool.submit(per_call, args.driver, run[0], run[1], low, high) for run in runs}
        raw = {run: future.result() for run, future in futures.items()}
    for name, sides, _, zint, _ in cases:
        if "zint" in sides:
            raw[(name, "zint")] = raw[(zint_case[zint], "zint")]

    harness = raw[("harness", "ours")]
    figures = {}
    encoders = {}
    wrappers = {}
    for name, sides, encoder, _, wrapper in cases:
        if name.startswith("harness"):
            continue
        figures[name] = {side: raw[(name, side)] - harness for side in sides}
        if wrapper and wrapper != "harness":
            # Our side through a wrapper: the wrapper's cost comes off too.
            wrappers[wrapper] = raw[(wrapper, "ours")] - harness
            figures[name]["ours"] -= wrappers[wrapper]
        if encoder:
            encoders[name] = encoder

    taken = ", ".join(f"{name} {cost:.0f} more" for name, cost in sorted(wrappers.items()))
    print(f"Instructions per call under callgrind ({high} and {low} calls, the difference; "
          f"the loop's {harness:.0f} taken off" + (f", and for our side the wrapper's ({taken})" if taken else "")
          + "):\n")
    print("| case | ours | zint | ratio |")
    print("|---|---:|---:|---:|")
    for name, f in figures.items():
        ratio = f"{f['zint'] / f['ours']:.1f}x" if "zint" in f and f["ours"] > 0 else "–"
        print(f"| {cell(name)} | {figure(f['ours'])} | {figure(f.get('zint'))} | {ratio} |")

    whole = {name: f for name, f in figures.items() if "hostcalls" in f}
    if whole:
        print("\nCalls through the entry point. The host library stand-in's share is the same call to a handler "
              "that makes only the host library calls every handler makes (reads the parameter, hands back the "
              "same result text), which a real host replaces; beside it the call to a handler that does nothing. "
              "The plug-in's share is the rest: the encoder alone (its own case) and what the handler adds "
              "(narrowing, options, result buffer).\n")
        print("| case | whole call | host: nothing | host: calls | plug-in | encoder | handler adds "
              "| zint | ratio (zint / plug-in) |")
        print("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
        for name, f in whole.items():
            plugin = f["ours"] - f["hostcalls"]
            encoder = figures.get(encoders.get(name), {}).get("ours")
            handler = None if encoder is None else plugin - encoder
            ratio = f"{f['zint'] / plugin:.1f}x" if "zint" in f and plugin > 0 else "–"
            f.update({"plugin": plugin, "encoder": encoder, "handler": handler})
            print(f"| {cell(name)} | {figure(f['ours'])} | {figure(f['host'])} | {figure(f['hostcalls'])} | "
                  f"{figure(plugin)} | {figure(encoder)} | {figure(handler)} | {figure(f.get('zint'))} | {ratio} |")

    if args.json:
        with open(args.json, "w", encoding="utf-8") as out:
            json.dump({"iterations": [low, high], "harness": harness, "cases": figures}, out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
