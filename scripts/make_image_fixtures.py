#!/usr/bin/env python3
"""Writes the small image fixtures of the format tests (tests/formats/data/images/):
WinView/WinSpec, Lynx, FITS and BMP files laid out byte by byte, Python standard library only."""
import os
import struct
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "formats", "data", "images")


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


# ---- WinView/WinSpec: a 4100-byte header, then the pixels row by row, little-endian.
def spe(name, width, height, dtype, values, word4=7, word660=0, bgsub=0):
    h = bytearray(4100)
    struct.pack_into("<h", h, 2, 1)
    struct.pack_into("<h", h, 4, word4)
    h[20:30] = b"12Dec2026\0"
    struct.pack_into("<h", h, 42, width)
    struct.pack_into("<h", h, 108, dtype)
    struct.pack_into("<h", h, 150, bgsub)
    struct.pack_into("<h", h, 656, height)
    struct.pack_into("<i", h, 660, word660)
    code = {0: "<f", 1: "<i", 2: "<h", 3: "<H"}[dtype]
    body = b"".join(struct.pack(code, v) for v in values)
    write(name, bytes(h) + body)


def spe_all():
    w, h = 5, 4
    spe("spe_u16.spe", w, h, 3, [r * 100 + c for r in range(h) for c in range(w)][:-1] + [65535])
    spe("spe_i16.spe", w, h, 2, [r * 100 - c * 7 for r in range(h) for c in range(w)][:-1] + [-1])
    spe("spe_i32.spe", w, h, 1, [-70000 + r * 1000 + c for r in range(h) for c in range(w)])
    spe("spe_f32.spe", w, h, 0, [0.5 * (r * w + c) - 3.25 for r in range(h) for c in range(w)])
    spe("spe_count660.spe", 2, 2, 3, [1, 2, 3, 4], word4=-1, word660=70000)
    spe("spe_bgsub.spe", 12, 1, 3, [5, 1, 4, 9, 2, 8, 7, 3, 6, 10, 11, 12], bgsub=1)


# ---- SpectraSource/Lynx: 165 rows of 96 three-byte groups, no header.
def lynx():
    data = bytearray()
    for r in range(165):
        for g in range(96):
            a = (r * 192 + 2 * g) % 4096
            b = (r * 192 + 2 * g + 1) % 4096
            data += bytes([a & 0xFF, (a >> 8) | ((b >> 8) << 4), b & 0xFF])
    write("lynx.zee", bytes(data))


# ---- FITS: 80-character cards in 2880-byte blocks, big-endian data padded to a block.
def card(key, value=None, comment=""):
    if value is None:
        text = key.ljust(80)
    else:
        text = key.ljust(8) + "= " + str(value).rjust(20) + (" / " + comment if comment else "")
    return text.ljust(80)[:80]


def fits(name, bitpix, axes, values, extra=(), fill_cards=0):
    cards = [card("SIMPLE", "T"), card("BITPIX", bitpix), card("NAXIS", len(axes))]
    cards += [card("NAXIS%d" % (k + 1), n) for k, n in enumerate(axes)]
    cards += [card(k, v) for k, v in extra]
    cards += [card("COMMENT", None) for _ in range(fill_cards)]
    cards.append(card("END"))
    head = "".join(cards).encode("ascii")
    head += b" " * (-len(head) % 2880)
    code = {8: ">B", 16: ">h", 32: ">i", -32: ">f", -64: ">d"}[bitpix]
    body = b"".join(struct.pack(code, v) for v in values)
    body += b"\0" * (-len(body) % 2880)
    write(name, head + body)


def fits_all():
    w, h = 4, 3
    n = w * h
    fits("fits_8.fits", 8, [w, h], [0, 1, 127, 128, 200, 255, 3, 4, 5, 6, 7, 8])
    fits("fits_16.fits", 16, [w, h], [k * 1000 - 6000 for k in range(n)])
    fits("fits_u16.fits", 16, [w, h], [-32768, 32767, 0, -1] + list(range(n - 4)), [("BZERO", "32768.0")])
    u16 = [-32768, 32767, 0, -1] + list(range(n - 4))
    fits("fits_u16_bscale2.fits", 16, [w, h], u16, [("BZERO", "32768.0"), ("BSCALE", "2.0")])
    fits("fits_u16_bscale2_first.fits", 16, [w, h], u16, [("BSCALE", "2.0"), ("BZERO", "32768.0")])
    fits("fits_u16_bscale1.fits", 16, [w, h], u16, [("BZERO", "32768.0"), ("BSCALE", "1.0")])
    fits("fits_32.fits", 32, [w, h], [k * 100000 - 500000 for k in range(n)])
    fits("fits_m32.fits", -32, [w, h], [k * 0.25 - 1.0 for k in range(n)])
    fits("fits_m64.fits", -64, [w, h], [k * 0.125 + 1.0 / 3 for k in range(n)])
    fits("fits_bzero100.fits", 16, [w, h], list(range(n)), [("BZERO", "100.0")])
    fits("fits_scaled.fits", 16, [w, h], list(range(n)), [("BZERO", "10.0"), ("BSCALE", "2.5")])
    fits("fits_32_bzero.fits", 32, [w, h], list(range(n)), [("BZERO", "32768.0")])
    fits("fits_cube.fits", 16, [w, h, 3], [p * 1000 + k for p in range(3) for k in range(n)])
    fits("fits_row5.fits", 16, [6, 1, 5], [p * 10 + k for p in range(5) for k in range(6)])
    fits("fits_twoblock.fits", 16, [w, h], list(range(n)), [("EXTEND", "T")], fill_cards=40)


# ---- BMP: 14-byte file header, information header, palette, rows bottom-up padded to 4 bytes.
def bmp(name, width, height, bits, rows, palette=b"", info_size=40, used=0, gap=0):
    pal_at = 14 + info_size
    off = pal_at + len(palette) + gap
    stride = (width * bits + 31) // 32 * 4
    body = b"".join(r.ljust(stride, b"\0") for r in rows)
    info = struct.pack("<iiiHHiiiiii", info_size, width, height, 1, bits, 0, len(body), 2835, 2835, used, 0)
    info = info.ljust(info_size, b"\0")
    head = b"BM" + struct.pack("<iHHi", off + len(body), 0, 0, off)
    write(name, head + info + palette + b"\0" * gap + body)


def grey_palette(n):
    return b"".join(bytes([k, (k * 3) % 256, 255 - k, 0]) for k in range(n))


def bmp_all():
    pal = bytearray(grey_palette(256))
    pal[4:8] = bytes([255, 0, 0, 0])  # entry 1: blue 255, green 0, red 0
    bmp("bmp_8.bmp", 3, 2, 8, [bytes([1, 2, 3]), bytes([200, 0, 255])], bytes(pal))
    px16 = lambda v: struct.pack("<H", v)
    bmp("bmp_16.bmp", 3, 2, 16, [px16(0x7C00) + px16(0x03E0) + px16(0x001F), px16(0x7FFF) + px16(0) + px16(0x4210)])
    white = bytes([255, 255, 255]) * 3
    bmp("bmp_24.bmp", 3, 2, 24, [white, bytes([10, 20, 30, 40, 50, 60, 70, 80, 90])])
    bmp("bmp_32.bmp", 2, 2, 32, [bytes([1, 2, 3, 0, 4, 5, 6, 0]), bytes([250, 100, 50, 0, 0, 0, 255, 0])])
    bmp("bmp_v5.bmp", 5, 2, 8, [bytes([0, 1, 2, 3, 15]), bytes([4, 5, 6, 7, 8])], grey_palette(16),
        info_size=124, used=16, gap=10)
    bmp("bmp_topdown.bmp", 3, -2, 24, [white, bytes([10, 20, 30, 40, 50, 60, 70, 80, 90])])


def main():
    os.makedirs(OUT, exist_ok=True)
    spe_all()
    lynx()
    fits_all()
    bmp_all()
    return 0


if __name__ == "__main__":
    sys.exit(main())
