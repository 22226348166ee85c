#!/usr/bin/python3
"""Reading a 1,000,000-line free-format "X I dI" file: Vexa's format 5 reader
(headless) beside numpy.loadtxt on the same file. Prints both times (median of
3) and the ratio Vexa / numpy. Installs python3-numpy with apt-get when it is
missing. Run: /usr/bin/python3 bench/read_text/read_text.py
"""

import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
LINES = 1_000_000


def ensure_numpy():
    try:
        import numpy  # noqa: F401
    except ImportError:
        sudo = [] if os.geteuid() == 0 else ["sudo"]
        subprocess.run(sudo + ["apt-get", "install", "-y", "-q", "python3-numpy"], check=True,
                       env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
        os.execv(sys.executable, [sys.executable] + sys.argv)


def reader_path():
    build = os.path.join(ROOT, "build-bench")
    subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja", "-DVEXA_BENCH=ON",
                    "-DCMAKE_BUILD_TYPE=Release"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "-j3", "--target", "bench_read_text"], check=True,
                   stdout=subprocess.DEVNULL)
    return os.path.join(build, "bench", "read_text", "bench_read_text")


def make_file(path):
    rng = random.Random(20261212)
    with open(path, "w") as f:
        x = 400.0
        for _ in range(LINES):
            i = rng.uniform(50.0, 5000.0)
            f.write(f"{x:12.4f} {i:12.3f} {i ** 0.5:10.4f}\n")
            x += 0.01


def main():
    ensure_numpy()
    import numpy
    exe = reader_path()
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "spectrum.dat")
        make_file(path)
        ours = []
        for _ in range(3):
            out = subprocess.run([exe, path], check=True, capture_output=True, text=True).stdout.split()
            assert int(out[0]) == LINES, out
            ours.append(float(out[1]))
        theirs = []
        for _ in range(3):
            t = time.perf_counter()
            data = numpy.loadtxt(path)
            theirs.append(time.perf_counter() - t)
            assert data.shape == (LINES, 3)
    a, b = statistics.median(ours), statistics.median(theirs)
    print(f"format 5 reader: {a:.3f} s   numpy.loadtxt: {b:.3f} s   ratio ours/numpy: {a / b:.3f}")


if __name__ == "__main__":
    main()
