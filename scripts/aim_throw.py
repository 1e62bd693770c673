#!/usr/bin/env python3
"""Finds a drag that throws the player's spear into an enemy's head, for the round scripts.

A round script aims its throws at where the seeded run puts the enemies; when the game changes
and an enemy stands elsewhere, the throw misses. Give this the script up to the moment of the
throw (PREFIX, with its own waits), and it tries drags on a grid, each in a headless run of its
own, and prints which of them kill with a head shot, as a map and as the lines to paste:

    python3 scripts/aim_throw.py prefix.txt
    python3 scripts/aim_throw.py prefix.txt --centre -100 -110 --reach 20 --step 2

The throw is a press in front of the player, two moves back and down to the drag's end, a hold
while the aim settles, and the release, as tests/scripts/level_one_win.txt does it.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

PRESS = (-600, -100)


def throw_lines(dx, dy):
    x, y = PRESS
    return [f"press {x} {y}", "wait 0.05", f"move {x + dx // 2} {y + dy // 2}", "wait 0.05",
            f"move {x + dx} {y + dy}", "wait 0.4", "release"]


def run(args, folder, name, lines):
    script = os.path.join(folder, name + ".txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    env = dict(os.environ, BRIGHTKEEP_DATA=args.data, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    command = [args.bin, "--headless", "--seed", str(args.seed), "--save", os.path.join(folder, name + ".db"),
               *args.options.split(), "--script", script]
    out = subprocess.run(command, env=env, capture_output=True, text=True).stdout
    dumps = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
    return dumps[-1] if dumps else None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("prefix", help="the script up to the throw")
    parser.add_argument("--bin", default="build/brightkeep")
    parser.add_argument("--data", default="build/data")
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--options", default="", help="more options for the runs, as the script's '# run:' line")
    parser.add_argument("--centre", type=int, nargs=2, default=(-110, -100), metavar=("DX", "DY"))
    parser.add_argument("--reach", type=int, default=60, help="how far the grid goes from the centre")
    parser.add_argument("--step", type=int, default=6)
    parser.add_argument("--after", type=float, default=2.5, help="seconds from the release to the check")
    args = parser.parse_args()

    with open(args.prefix) as f:
        prefix = [line.rstrip("\n") for line in f if line.strip() and not line.lstrip().startswith(("#", "dump"))]
    with tempfile.TemporaryDirectory(prefix="bk-aim") as folder:
        before = run(args, folder, "before", prefix + ["dump"])
        if before is None:
            sys.exit("the prefix does not run: try it with the executable first")
        print("standing:", [(e["kind"], e["position"]) for e in before["enemies"]])
        heads = before["kills"]["headShot"]
        kills = heads + before["kills"]["defeat"]
        cx, cy = args.centre
        xs = range(cx - args.reach, cx + args.reach + 1, args.step)
        ys = range(cy - args.reach, cy + args.reach + 1, args.step)
        drags = [(dx, dy) for dy in ys for dx in xs]

        def outcome(drag):
            dump = run(args, folder, f"d{drag[0]}_{drag[1]}",
                       prefix + throw_lines(*drag) + [f"wait {args.after}", "dump"])
            if dump is None:
                return "?"
            if dump["kills"]["headShot"] > heads:
                return "H"
            return "k" if dump["kills"]["headShot"] + dump["kills"]["defeat"] > kills else "."

        with ThreadPoolExecutor(os.cpu_count() or 2) as pool:
            found = dict(zip(drags, pool.map(outcome, drags)))
    print(f"H head-shot kill, k other kill, . nothing; columns dx from {xs[0]} by {args.step}")
    for dy in ys:
        print(f"{dy:5d} " + "".join(found[(dx, dy)] for dx in xs))
    hits = [d for d, o in found.items() if o == "H"]
    if not hits:
        sys.exit("no head shot on this grid: move --centre or widen --reach")
    # The hit with the most hits around it is the one least likely to miss after a small change.
    best = max(hits, key=lambda d: sum(found.get((d[0] + i * args.step, d[1] + j * args.step)) == "H"
                                       for i in (-1, 0, 1) for j in (-1, 0, 1)))
    print("\n".join(throw_lines(*best)))


if __name__ == "__main__":
    main()
