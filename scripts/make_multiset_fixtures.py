#!/usr/bin/env python3
"""Writes three spectra of 40 points over X = 1..40 in three formats for the
multiple-input tests: a peak at 12 (.zor), at 20 (JET) and at 28 (free format)."""
import math
import pathlib

out = pathlib.Path(__file__).resolve().parent.parent / "tests" / "input" / "data"


def peak(centre):
    return [round(20 + 300 * math.exp(-((x - centre) / 2.5) ** 2)) for x in range(1, 41)]


a = peak(12)
lines = ["Set A peak at 12", "1.0 1.0"] + [" ".join(str(v) for v in a[k:k + 10]) for k in range(0, 40, 10)]
(out / "multi_a.zor").write_text("\n".join(lines) + "\n")
(out / "multi_b.dat").write_text("Set B peak at 20\n" + "\n".join(str(v) for v in peak(20)) + "\n")
(out / "multi_c.dat").write_text("\n".join(f"{x} {v}" for x, v in zip(range(1, 41), peak(28))) + "\n")
