#!/usr/bin/env python3
"""Times programs' start-up side by side: each run is a fresh process, the
programs alternate, and the medians are compared. A run counts from just before
the process is started to the moment the program reports its main window
painted (it prints the monotonic clock then); what it does on its way out is
not start-up and is not counted."""
import statistics
import subprocess
import sys
import time


def time_runs(commands, runs):
    times = {name: [] for name in commands}
    for _ in range(runs):
        for name, cmd in commands.items():
            start = time.monotonic_ns()
            done = subprocess.run(cmd, check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            painted = int(done.stdout.split()[-1])
            times[name].append((painted - start) / 1e9)
    return {name: statistics.median(t) for name, t in times.items()}


if __name__ == "__main__":
    runs = int(sys.argv[1])
    pairs = sys.argv[2:]
    commands = {pairs[i]: pairs[i + 1].split() for i in range(0, len(pairs), 2)}
    medians = time_runs(commands, runs)
    names = list(medians)
    for name in names:
        print(f"{name}: median {medians[name] * 1000:.1f} ms over {runs} runs")
    for other in names[1:]:
        print(f"ratio {names[0]} / {other}: {medians[names[0]] / medians[other]:.2f}")
