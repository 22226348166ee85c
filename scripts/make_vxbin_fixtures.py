#!/usr/bin/env python3
"""Writes the binary-file and file-series fixtures of the input tests, byte by byte
from the layout of the program's binary data file (records of 24576 bytes: a header,
then 1024 points of X, intensity, weight as little-endian doubles each):

  eq1024.vxbin    1024 points, X = 0..1023 (one full data record)
  uneq2100.vxbin  2100 points, X = i + i*i/1e5 (flag 0, three records, start-X table)
  series/run-N.dat  free-format X I dI files for N = 1, 3, 5, 10..13, 20 points each;
                    run-12.dat peaks at another place, run-11.dat holds 30 points
"""
import math
import pathlib
import struct

RECORD = 24576
out = pathlib.Path(__file__).resolve().parent.parent / "tests" / "input" / "data"


def intensity(i):
    return 50.0 + 1000.0 * math.exp(-(((i - 300) / 40.0) ** 2))


def vxbin(path, title, xs, equidistant):
    n = len(xs)
    nrec = (n + 1023) // 1024
    head = bytearray(RECORD)
    head[0:4] = b"Vexa"
    struct.pack_into("<i", head, 4, 1)
    head[8:264] = title.encode("latin-1").ljust(256, b" ")
    struct.pack_into("<iiiff", head, 264, n, nrec, 1 if equidistant else 0, xs[0], xs[-1])
    if not equidistant:
        # 71 reserved zero words from 284, then the start X of every record from 568.
        for j in range(nrec):
            struct.pack_into("<f", head, 568 + 4 * j, xs[j * 1024])
    data = bytearray(head)
    for j in range(nrec):
        rec = bytearray(RECORD)
        for k, i in enumerate(range(j * 1024, min(n, (j + 1) * 1024))):
            y = intensity(i)
            struct.pack_into("<ddd", rec, 24 * k, xs[i], y, 1.0 / max(y, 1.0))
        data += rec
    (out / path).write_bytes(bytes(data))


def run_file(number, peak, points=20):
    lines = []
    for x in range(1, points + 1):
        y = 10 + round(400 * math.exp(-(((x - peak) / 2.0) ** 2)))
        lines.append(f"{x} {y} {math.sqrt(y):.3f}")
    (out / "series" / f"run-{number}.dat").write_text("\n".join(lines) + "\n")


vxbin("eq1024.vxbin", "One full record", [float(i) for i in range(0, 1024)], True)
vxbin("uneq2100.vxbin", "Unequal spacing", [i + i * i / 1.0e5 for i in range(0, 2100)], False)
(out / "series").mkdir(exist_ok=True)
for number in (1, 3, 5, 10, 13):
    run_file(number, 10)
run_file(11, 10, points=30)
run_file(12, 14)
