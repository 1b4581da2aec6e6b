#!/usr/bin/env python3
"""Times whole programs side by side: each run is a fresh process, the two
programs alternate, and the medians are compared."""
import statistics
import subprocess
import sys
import time


def time_runs(commands, runs, env=None):
    times = {name: [] for name in commands}
    for _ in range(runs):
        for name, cmd in commands.items():
            start = time.perf_counter()
            subprocess.run(cmd, check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            times[name].append(time.perf_counter() - start)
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
