#!/usr/bin/python3
"""Peak fits of Vexa (fast and faithful paths) beside cfityk (LM) and scipy (lm dense, trf sparse).

Two data families of Gaussians on a linear background with Poisson noise, the same data and
start values for every tool: evenly spaced peaks and overlapping ones (10 peaks on 2,000
points up to 1000 on 100,000). Tools run in turn, round by round (the first round discarded),
and each ratio Vexa / peer is taken per round. Every tool's WSSR is recomputed from its final
parameters by one routine (driver wssr: exact Gaussians over every point). Prints result lines
for bench/summarise; the peers come from bench/setup-peers.
Run: /usr/bin/python3 bench/fit_peers/fit_peers.py --driver BUILD/bench/bench_fit_peers_driver
     [--quick] [--peaks 10,50] [--rounds N]
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

CASES = {"spaced": [(10, 2000), (50, 10000), (200, 20000), (1000, 100000)],
         "overlapping": [(10, 2000), (50, 5000), (200, 20000), (1000, 100000)]}
LIMIT = 300.0
# A dense Jacobian of 100,000 x 3002 doubles does not fit in memory.
DENSE_LIMIT = 200_000_000


def read_case(d):
    import numpy as np
    data = np.loadtxt(os.path.join(d, "data.dat"))
    start = open(os.path.join(d, "start.txt")).read().split()
    return data[:, 0], data[:, 1], data[:, 2], [float(v) for v in start]


def write_params(path, p):
    with open(path, "w") as f:
        f.write(f"{p[0]!r} {p[1]!r}\n")
        for k in range((len(p) - 2) // 3):
            f.write(" ".join(repr(float(v)) for v in p[2 + 3 * k: 5 + 3 * k]) + "\n")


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
    write_params(os.path.join(d, f"scipy_{method}.txt"), r.x)
    return {"time": t, "iters": f"nfev {r.nfev}, njev {r.njev}"}


# --- runners: each returns {"time", "iters"} and leaves its final parameters in d/<tool>.txt, or
# None when cut at the time limit ----------------------------------------------------------------

def run_vexa(exe, d, path):
    try:
        out = subprocess.run([exe, "fit", d, path, "1"], capture_output=True, text=True,
                             timeout=LIMIT, check=True).stdout.split()
    except subprocess.TimeoutExpired:
        return None
    t, niter, evals, _, ierr = out
    return {"time": float(t), "iters": f"NITER {niter}, chi2 sweeps {evals}, IERR {ierr}"}


def run_scipy(d, method):
    try:
        out = subprocess.run(["/usr/bin/python3", __file__, "--scipy", d, method], capture_output=True,
                             text=True, timeout=LIMIT, check=True).stdout
    except subprocess.TimeoutExpired:
        return None
    return json.loads(out)


def fityk_script(d, with_fit):
    _, _, _, p = read_case(d)
    npk = (len(p) - 2) // 3
    lines = [f"@0 < '{os.path.join(d, 'data.dat')}':1:2:3:",
             "set fitting_method = levenberg_marquardt",
             f"%bg = Linear(~{p[0]!r}, ~{p[1]!r})", "F += %bg"]
    for k in range(npk):
        h, c, w = p[2 + 3 * k: 5 + 3 * k]
        lines += [f"%g{k} = Gaussian(~{h!r}, ~{c!r}, ~{w / 2!r})", f"F += %g{k}"]
    if with_fit:
        lines += ["fit", "set numeric_format='%.17g'", "info fit", "print %bg.a0, %bg.a1"]
        lines += [f"print %g{k}.height, %g{k}.center, %g{k}.hwhm" for k in range(npk)]
    path = os.path.join(d, "fit.fit" if with_fit else "nofit.fit")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def run_fityk(d):
    """The fit's time: a run with the fit less a run that only loads."""
    times = {}
    out = ""
    for w in (False, True):
        script = fityk_script(d, w)
        t0 = time.perf_counter()
        try:
            r = subprocess.run(["cfityk", "-q", "-I", "-n", script], capture_output=True, text=True,
                               timeout=LIMIT)
        except subprocess.TimeoutExpired:
            return None
        times[w] = time.perf_counter() - t0
        out = r.stdout + r.stderr
    evals = re.search(r"(\d+) evaluations", out)
    values = []
    for line in out.splitlines():
        try:
            values.append([float(v) for v in line.replace(",", " ").split()])
        except ValueError:
            continue
    rows = [v for v in values if len(v) in (2, 3)]
    if rows and len(rows[0]) == 2:
        flat = rows[0] + [v for r in rows[1:] for v in (r[0], r[1], 2 * r[2])]
        write_params(os.path.join(d, "cfityk.txt"), flat)
    iters = f"{evals.group(1) if evals else '?'} evaluations"
    if times[True] <= times[False]:  # a fit lost in the noise of start-up: the whole run, said so
        return {"time": times[True], "iters": iters + ", start-up included"}
    return {"time": times[True] - times[False], "iters": iters}


def wssr(exe, d, name):
    path = os.path.join(d, name + ".txt")
    if not os.path.exists(path):
        return None
    r = subprocess.run([exe, "wssr", d, path], capture_output=True, text=True)
    return float(r.stdout) if r.returncode == 0 else None


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--scipy":
        print(json.dumps(scipy_fit(sys.argv[2], sys.argv[3])))
        return
    ap = argparse.ArgumentParser()
    ap.add_argument("--driver", required=True)
    ap.add_argument("--quick", action="store_true")
    ap.add_argument("--peaks", default="")
    ap.add_argument("--rounds", type=int, default=5)
    args = ap.parse_args()
    exe = args.driver
    wanted = {int(v) for v in args.peaks.split(",") if v}
    rounds = 1 if args.quick else args.rounds
    have_numpy = subprocess.run(["/usr/bin/python3", "-c", "import numpy"], capture_output=True).returncode == 0
    have_scipy = subprocess.run(["/usr/bin/python3", "-c", "import scipy"], capture_output=True).returncode == 0
    have_fityk = shutil.which("cfityk") is not None and have_numpy
    work = tempfile.mkdtemp(prefix="fit_peers_")
    try:
        for family, cases in CASES.items():
            for npk, npts in (cases[:1] if args.quick else cases):
                if wanted and npk not in wanted:
                    continue
                run_case(exe, work, family, npk, npts, rounds, args.quick, have_fityk, have_scipy)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def run_case(exe, work, family, npk, npts, rounds, quick, have_fityk, have_scipy):  # noqa: C901
    d = os.path.join(work, f"{family}{npk}")
    os.makedirs(d)
    subprocess.run([exe, "generate", str(npk), str(npts), "20261212", d, family], check=True)
    case = f"{family}, {npk} peaks / {npts} pts"
    ours = {"vexa_fast": ("Vexa fast", lambda: run_vexa(exe, d, "fast")),
            "vexa_faithful": ("Vexa faithful", lambda: run_vexa(exe, d, "faithful"))}
    peers = {"cfityk": ("cfityk LM", (lambda: run_fityk(d)) if have_fityk else None),
             "scipy_lm": ("scipy lm (dense)", (lambda: run_scipy(d, "lm"))
                          if have_scipy and npts * (2 + 3 * npk) <= DENSE_LIMIT else None),
             "scipy_trf": ("scipy trf (sparse)", (lambda: run_scipy(d, "trf")) if have_scipy else None)}
    results = {k: [] for k in list(ours) + list(peers)}
    cut = set()
    for rnd in range(rounds + (0 if quick else 1)):
        for key, (_, run) in list(ours.items()) + list(peers.items()):
            if run is None or key in cut:
                continue
            r = run()
            if r is None:
                cut.add(key)
            elif rnd > 0 or quick:
                results[key].append(r)
    med = lambda v: sorted(v)[len(v) // 2]
    w = {k: wssr(exe, d, k) for k in results}
    print(f"{case}: " + "; ".join(
        f"{ours.get(k, peers.get(k))[0]}: {v[-1]['iters'] if v else '-'}, WSSR {w[k]!r}" for k, v in results.items()),
        flush=True)

    def label(key):
        name = ours[key][0] if key in ours else peers[key][0]
        v = results[key]
        ws = w[key]
        ref = w["vexa_fast"]
        mark = " WSSR differs" if ws is not None and ref and abs(ws - ref) > 1e-6 * abs(ref) else ""
        return f"{name} ({v[-1]['iters'] if v else ''}; WSSR {ws:.7g}{mark})" if ws is not None else name

    for okey in ours:
        for pkey, (pname, run) in peers.items():
            if run is None:
                why = " (not run: its dense Jacobian is too large)" if pkey == "scipy_lm" and have_scipy else ""
                print(f"peer missing: fit_peers | {case} | {pname}{why}", flush=True)
                continue
            a, b = results[okey], results[pkey]
            if not a:
                ref = f"{label(pkey)} {med([r['time'] for r in b]):.6g} s" if b else f"{pname} > {LIMIT:.0f} s"
                print(f"ratio: fit_peers | {case} | {ours[okey][0]} > {LIMIT:.0f} s | {ref}", flush=True)
                continue
            if not b:
                print(f"ratio: fit_peers | {case} | {label(okey)} {med([r['time'] for r in a]):.6g} s | "
                      f"{pname} > {LIMIT:.0f} s", flush=True)
                continue
            q = sorted(x["time"] / y["time"] if y["time"] > 0 else float("inf") for x, y in zip(a, b))
            print(f"ratio: fit_peers | {case} | {label(okey)} {med([r['time'] for r in a]):.6g} s | "
                  f"{label(pkey)} {med([r['time'] for r in b]):.6g} s | pairs {q[0]:.4g} {med(q):.4g} {q[-1]:.4g}",
                  flush=True)


if __name__ == "__main__":
    main()
