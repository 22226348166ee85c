#!/usr/bin/env python3
"""Writes the MAPS spectrometer, bias and Old BFS fixtures of the input tests
(tests/input/data/maps/) byte by byte, Python standard library only."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "input", "data", "maps")


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("latin-1"))


# ---- MAPS: 34-byte header, parameter block of fields split by the byte 255, 17 acquisition
# words, four unused words, N, N reals, then frames. Little-endian, 16-bit words signed.
def params(fields):
    last = max(fields)
    text = b"\xff".join(fields.get(k, "").encode("latin-1") for k in range(1, last + 1))
    return text + b"\xff"  # the block's last byte is never interpreted


def frame(values, second=None, label=b"frame"):
    out = struct.pack("<iih", 11, 22, len(label)) + label + struct.pack("<h", len(values))
    out += b"".join(struct.pack("<i", v) for v in values)
    if second is not None:
        out += b"".join(struct.pack("<i", v) for v in second)
    return out


def maps(name, fields, x, frames, cycles, code=0, skipped=0, magic=b"MAPS", kind=1, layout=1,
         calibrated=0, tracks=1):
    block = params(fields)
    h = bytearray(34)
    h[0:4] = magic
    struct.pack_into("<h", h, 6, kind)
    struct.pack_into("<h", h, 14, layout)
    struct.pack_into("<h", h, 16, skipped)
    struct.pack_into("<h", h, 18, code)
    struct.pack_into("<h", h, 22, len(block))
    acq = [0] * 17
    acq[0] = calibrated
    acq[3] = cycles
    acq[5], acq[6], acq[7], acq[8] = 12, 500, 3, 40
    acq[14] = tracks
    body = bytes(h) + block + struct.pack("<17h", *acq) + struct.pack("<4h", 1, 2, 3, 4)
    body += struct.pack("<h", len(x)) + b"".join(struct.pack("<f", v) for v in x)
    write(name, body + b"".join(frames))


X = [500.0, 500.25, 500.5, 500.75, 501.0]
BASE = {5: " exposure", 6: " 2", 7: " min", 23: " 500.5", 30: " 1200", 50: " 7", 52: " True",
        53: " x1", 56: " first light on the test lamp"}

one = [3, 7, 12, 5, 9]
maps("one.mps", BASE, X, [frame(one)], cycles=1)

exposures = [[1, 0, 2, 4, 3], [0, 4, 3, 2, 1], [0, 6, 1, 1, 2]]
summed = [sum(e[i] for e in exposures) for i in range(5)]  # 1, 10, 6, 7, 6
three = {**BASE, **{5: " expoBiasSub", 30: " 300", 52: " False", 53: " gain 4"}}
maps("three.mps", three, X, [frame(summed)] + [frame(e) for e in exposures], cycles=3)

five = [[k * 10 + i for i in range(5)] for k in range(1, 6)]
maps("five.mps", {**BASE, **{53: " 4"}}, X,
     [frame([sum(e[i] for e in five) for i in range(5)])] + [frame(e) for e in five], cycles=5)

maps("proc11.mps", {**BASE, **{5: " expoDarkSub"}}, X,
     [frame(summed, second=[2, 3, 1, 4, 0])] + [frame(e) for e in exposures], cycles=3, code=11)
maps("proc12.mps", BASE, X, [frame(summed, second=[1, 1, 1, 1, 1])] + [frame(e) for e in exposures],
     cycles=3, code=12, skipped=7)

# Exposure types other than " exposure": weights from the gain alone.
maps("dark_gain1.mps", {**BASE, **{5: " dark"}}, X, [frame(one)], cycles=1)
maps("dark_gain4.mps", {**BASE, **{5: " dark", 53: " 4"}}, X, [frame(one)], cycles=1)
# A numbered series whose second file has more points than the first.
maps("mapsrun-1.mps", BASE, X, [frame(one)], cycles=1)
maps("mapsrun-2.mps", BASE, X + [501.25, 501.5], [frame([20, 21, 22, 23, 24, 25, 26])], cycles=1)
# More exposures than the set tables hold; the frames are never reached.
maps("many.mps", BASE, X, [frame(one)], cycles=200)

for name, kw in [("not_maps.mps", {"magic": b"MAPX"}), ("no_data.mps", {"kind": 2}),
                 ("image.mps", {"layout": 5}), ("not_single.mps", {"layout": 2}),
                 ("calibrated.mps", {"calibrated": 1}), ("two_tracks.mps", {"tracks": 2})]:
    maps(name, BASE, X, [frame(one)], cycles=1, **kw)

# ---- Bias spectra as the text export with uncertainties writes them: x, bias, its uncertainty.
BIAS = [(1.0, 0.5), (2.0, 1.0), (1.0, 2.0), (0.0, 1.0), (3.0, 0.5)]
write("bias.txt", "".join(f"{x:12.4f}{b:14.5E}{s:14.5E}\n" for x, (b, s) in zip(X, BIAS)))
write("bias_short.txt", "".join(f"{x:12.4f}{b:14.5E}{s:14.5E}\n" for x, (b, s) in zip(X[:4], BIAS[:4])))


# ---- Old BFS: PAN (37 lines) and PAO (25 lines), then format 3's data lines "8X,3F8.0".
def ints(fmt, values):
    return "".join(f"{v:{fmt}d}" for v in values)


def pan(npts, title, data):
    lines = ["PAN run 12 of the test beam", "second comment line"]
    for l in range(3, 17):
        words = [l * 10 + k for k in range(5)]
        if l == 5:
            words[0] = npts
        if l == 9:
            lines.append(ints(8, words[:3]) + " " * 6 + "AB" + f"{words[4]:8d}")
        else:
            lines.append(ints(8, words))
    lines.append(title.ljust(60))
    lines += ["".join(f"{(l * 5 + k) * 1.5:15.6E}" for k in range(5)) for l in range(20)]
    return lines + data


def pao(npts, title, data):
    lines = ["PAO run 3", "second comment line"]
    lines.append(" " * 5 + "BF" + ints(6, [2, 3, 4, npts, 6, 7, 8, 9, 10]))
    lines.append(" " + ints(6, range(11, 21)))
    lines.append(" " + ints(6, range(21, 28)) + "   CD " + ints(6, [29, 30]))
    lines.append(" " + ints(6, range(31, 41)))
    lines.append(" " + title.ljust(60))
    for l in range(8, 11):
        lines.append(" " + ints(6, range(71 + 10 * (l - 8), 81 + 10 * (l - 8))))
    lines += [" " + "".join(f"{(l * 5 + k) * 0.5:12.4E}" for k in range(5)) for l in range(15)]
    return lines + data


def data_lines(points):
    return [" " * 8 + "".join(f"{v:8.1f}" for v in p) for p in points]


write("bfs_pan.dat", "\n".join(pan(4, "PAN title in columns 1-60", data_lines(
    [(100.0, 50.0, 10.0), (101.0, 40.0, 5.0), (102.0, 9.0, 10.0), (103.0, 30.0, 0.0)]))) + "\n")
write("bfs_pao.dat", "\n".join(pao(3, "PAO title in columns 2-61", data_lines(
    [(200.0, 8.0, 1.0), (201.0, 6.0, 1.0), (202.0, 4.0, 1.0)]))) + "\n")
