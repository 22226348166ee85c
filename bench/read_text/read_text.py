#!/usr/bin/python3
"""Reading a 1,000,000-line free-format file, "X I dI" and "X I": Vexa's format 5 reader
(headless, bench_read_text) beside numpy.loadtxt on the same file, paired run by run.
Prints result lines for bench/summarise. Peers come from bench/setup-peers.
Run: /usr/bin/python3 bench/read_text/read_text.py --reader BUILD/bench/read_text/bench_read_text [--quick]
"""

import argparse
import os
import random
import subprocess
import tempfile
import time


def make_file(path, lines, columns):
    rng = random.Random(20261212)
    with open(path, "w") as f:
        x = 400.0
        for _ in range(lines):
            i = rng.uniform(50.0, 5000.0)
            if columns == 3:
                f.write(f"{x:12.4f} {i:12.3f} {i ** 0.5:10.4f}\n")
            else:
                f.write(f"{x:12.4f} {i:12.3f}\n")
            x += 0.01


def ours_seconds(exe, path, lines):
    out = subprocess.run([exe, path], check=True, capture_output=True, text=True).stdout.split()
    if int(out[0]) != lines:
        raise SystemExit(f"bench_read_text read {out[0]} points of {lines}")
    return float(out[1])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--reader", required=True)
    ap.add_argument("--quick", action="store_true")
    args = ap.parse_args()
    lines = 1000 if args.quick else 1_000_000
    pairs = 1 if args.quick else 7
    try:
        import numpy
    except ImportError:
        numpy = None
    with tempfile.TemporaryDirectory() as tmp:
        for columns in (3, 2):
            path = os.path.join(tmp, f"spectrum{columns}.dat")
            make_file(path, lines, columns)
            case = f"format 5, {lines} lines of " + ("\"x y dy\"" if columns == 3 else "\"x y\"")
            if numpy is None:
                ours_seconds(args.reader, path, lines)
                print(f"peer missing: read_text | {case} | numpy.loadtxt", flush=True)
                continue
            ratios, a, b = [], [], []
            for k in range(pairs + (0 if args.quick else 1)):
                t_ours = ours_seconds(args.reader, path, lines)
                t = time.perf_counter()
                data = numpy.loadtxt(path)
                t_ref = time.perf_counter() - t
                assert data.shape == (lines, columns)
                if k == 0 and not args.quick:
                    continue  # warm-up
                a.append(t_ours)
                b.append(t_ref)
                ratios.append(t_ours / t_ref)
            med = lambda v: sorted(v)[len(v) // 2]
            ratios.sort()
            print(f"ratio: read_text | {case} | format 5 reader {med(a) * 1e3:.6g} ms | numpy.loadtxt "
                  f"{med(b) * 1e3:.6g} ms | pairs {ratios[0]:.4g} {med(ratios):.4g} {ratios[-1]:.4g}", flush=True)


if __name__ == "__main__":
    main()
