#!/usr/bin/python3
"""Peak fits of Vexa (fast and plain paths) beside cfityk and scipy.

Gaussians on a linear background with Poisson noise (10 peaks on 2,000
points, 50 on 10,000, 200 on 20,000), the same data and start values for
every tool. Prints time per fit (median of 3), iterations, WSSR and the
ratio tool time / Vexa fast time. Installs fityk and python3-scipy with
apt-get when they are missing. Run: /usr/bin/python3 bench/fit_peers/fit_peers.py
[--peaks 10,50] (only the cases with these peak counts).
"""

import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CASES = [(10, 2000), (50, 10000), (200, 20000)]
LIMIT = 300.0


def ensure_packages():
    missing = []
    if shutil.which("cfityk") is None:
        missing.append("fityk")
    try:
        import scipy  # noqa: F401
    except ImportError:
        missing.append("python3-scipy")
    if missing:
        sudo = [] if os.geteuid() == 0 else ["sudo"]
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        install = sudo + ["apt-get", "install", "-y", "-q"] + missing
        if subprocess.run(install, env=env).returncode != 0:
            subprocess.run(sudo + ["apt-get", "update", "-q"], check=True, env=env)
            subprocess.run(install, check=True, env=env)
        os.execv(sys.executable, [sys.executable] + sys.argv)


def driver_path():
    build = os.path.join(ROOT, "build-bench")
    exe = os.path.join(build, "bench", "bench_fit_peers_driver")
    subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja", "-DVEXA_BENCH=ON",
                    "-DCMAKE_BUILD_TYPE=Release"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "-j3", "--target", "bench_fit_peers_driver"],
                   check=True, stdout=subprocess.DEVNULL)
    return exe


def read_case(d):
    import numpy as np
    data = np.loadtxt(os.path.join(d, "data.dat"))
    start = open(os.path.join(d, "start.txt")).read().split()
    return data[:, 0], data[:, 1], data[:, 2], [float(v) for v in start]


# --- scipy, run in a child process so that a slow fit can be cut off -------

def scipy_fit(d, method):
    import numpy as np
    from scipy.optimize import least_squares
    from scipy.sparse import csr_matrix
    x, y, s, p0 = read_case(d)
    n, npk = len(x), (len(p0) - 2) // 3
    k4 = 4.0 * np.log(2.0)
    sparse = method == "trf"

    def windows(p):
        out = []
        for k in range(npk):
            c, w = p[3 + 3 * k], abs(p[4 + 3 * k])
            if sparse:
                lo, hi = np.searchsorted(x, c - 6 * w), np.searchsorted(x, c + 6 * w, "right")
            else:
                lo, hi = 0, n
            out.append((lo, hi))
        return out

    def model(p):
        f = p[0] + p[1] * x
        for k, (lo, hi) in enumerate(windows(p)):
            h, c, w = p[2 + 3 * k: 5 + 3 * k]
            d_ = (x[lo:hi] - c) / w
            f[lo:hi] += h * np.exp(-k4 * d_ * d_)
        return f

    def resid(p):
        return (y - model(p)) / s

    def jac(p):
        rows, cols, vals = [], [], []
        cols0 = [np.zeros(n, int), np.ones(n, int)]
        if not sparse:
            J = np.empty((n, len(p)))
            J[:, 0] = -1.0 / s
            J[:, 1] = -x / s
        else:
            idx = np.arange(n)
            rows += [idx, idx]
            cols += cols0
            vals += [-1.0 / s, -x / s]
        for k, (lo, hi) in enumerate(windows(p)):
            h, c, w = p[2 + 3 * k: 5 + 3 * k]
            xs = x[lo:hi]
            e = np.exp(-k4 * ((xs - c) / w) ** 2)
            dh = e
            dc = h * e * 2 * k4 * (xs - c) / (w * w)
            dw = h * e * 2 * k4 * (xs - c) ** 2 / (w ** 3)
            if not sparse:
                J[:, 2 + 3 * k] = -dh / s
                J[:, 3 + 3 * k] = -dc / s
                J[:, 4 + 3 * k] = -dw / s
            else:
                idx = np.arange(lo, hi)
                for j, v in ((2 + 3 * k, dh), (3 + 3 * k, dc), (4 + 3 * k, dw)):
                    rows.append(idx)
                    cols.append(np.full(hi - lo, j))
                    vals.append(-v / s[lo:hi])
        if not sparse:
            return J
        return csr_matrix((np.concatenate(vals), (np.concatenate(rows), np.concatenate(cols))),
                          shape=(n, len(p)))

    t0 = time.perf_counter()
    r = least_squares(resid, np.array(p0), jac=jac, method=method, max_nfev=100 * len(p0),
                      x_scale="jac", **({"tr_solver": "lsmr"} if sparse else {}))
    t = time.perf_counter() - t0
    return {"time": t, "iters": f"nfev {r.nfev}, njev {r.njev}", "wssr": float(2 * r.cost)}


# --- runners -----------------------------------------------------------------

def median_of(runs):
    ok = [r for r in runs if r is not None]
    if len(ok) < len(runs):
        return None
    best = sorted(ok, key=lambda r: r["time"])[len(ok) // 2]
    return best


def run_vexa(exe, d, path):
    runs = []
    for _ in range(3):
        try:
            out = subprocess.run([exe, "fit", d, path, "1"], capture_output=True, text=True,
                                 timeout=LIMIT, check=True).stdout.split()
        except subprocess.TimeoutExpired:
            return None
        t, niter, evals, wssr, ierr = out
        runs.append({"time": float(t), "iters": f"NITER {niter}, chi2 {evals}",
                     "wssr": float(wssr), "ierr": int(ierr)})
    return median_of(runs)


def run_scipy(d, method):
    runs = []
    for _ in range(3):
        try:
            out = subprocess.run([sys.executable, __file__, "--scipy", d, method], capture_output=True,
                                 text=True, timeout=LIMIT, check=True).stdout
        except subprocess.TimeoutExpired:
            return None
        runs.append(json.loads(out))
    return median_of(runs)


def fityk_script(d, with_fit):
    _, _, _, p = read_case(d)
    lines = [f"@0 < '{os.path.join(d, 'data.dat')}':1:2:3:",
             "set fitting_method = levenberg_marquardt",
             f"F += Linear(~{p[0]!r}, ~{p[1]!r})"]
    for k in range((len(p) - 2) // 3):
        h, c, w = p[2 + 3 * k: 5 + 3 * k]
        lines.append(f"F += Gaussian(~{h!r}, ~{c!r}, ~{w / 2!r})")
    if with_fit:
        lines += ["fit", "set numeric_format='%.10g'", "info fit"]
    path = os.path.join(d, "fit.fit" if with_fit else "nofit.fit")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def run_fityk(d):
    scripts = {w: fityk_script(d, w) for w in (True, False)}
    times = {True: [], False: []}
    out = ""
    for _ in range(3):
        for w in (True, False):
            t0 = time.perf_counter()
            try:
                r = subprocess.run(["cfityk", "-q", "-I", "-n", scripts[w]], capture_output=True,
                                   text=True, timeout=LIMIT)
            except subprocess.TimeoutExpired:
                return None
            times[w].append(time.perf_counter() - t0)
            if w:
                out = r.stdout + r.stderr
    evals = re.search(r"(\d+) evaluations", out)
    wssr = re.search(r"WSSR=([-0-9.eE+]+)", out)
    t = statistics.median(times[True]) - statistics.median(times[False])
    return {"time": t, "iters": f"{evals.group(1) if evals else '?'} evaluations",
            "wssr": float(wssr.group(1)) if wssr else float("nan")}


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--scipy":
        print(json.dumps(scipy_fit(sys.argv[2], sys.argv[3])))
        return
    ensure_packages()
    cases = CASES
    if len(sys.argv) == 3 and sys.argv[1] == "--peaks":
        wanted = {int(v) for v in sys.argv[2].split(",")}
        cases = [c for c in CASES if c[0] in wanted]
    exe = driver_path()
    work = tempfile.mkdtemp(prefix="fit_peers_")
    rows = []
    for npk, npts in cases:
        d = os.path.join(work, f"p{npk}")
        os.makedirs(d)
        subprocess.run([exe, "generate", str(npk), str(npts), "20261212", d], check=True)
        results = [
            ("Vexa fast", run_vexa(exe, d, "fast")),
            ("Vexa faithful", run_vexa(exe, d, "faithful")),
            ("cfityk LM", run_fityk(d)),
            ("scipy lm (dense)", run_scipy(d, "lm")),
            ("scipy trf (sparse)", run_scipy(d, "trf")),
        ]
        ref = results[0][1]["time"] if results[0][1] else None
        for name, r in results:
            case = f"{npk} peaks / {npts} pts"
            if r is None:
                rows.append((case, name, f"> {LIMIT:.0f} s", "", "", ""))
                continue
            ratio = f"{r['time'] / ref:.1f}" if ref else ""
            rows.append((case, name, f"{r['time']:.4f}", r["iters"], f"{r['wssr']:.6g}", ratio))
        for row in rows[-len(results):]:
            print(" | ".join(row), flush=True, file=sys.stderr)
    head = ("case", "tool", "time/fit (s)", "iterations", "WSSR", "time / Vexa fast")
    widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
    for r in [head] + rows:
        print("  ".join(str(v).ljust(w) for v, w in zip(r, widths)))


if __name__ == "__main__":
    main()
