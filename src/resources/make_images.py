#!/usr/bin/env python3
"""Draws the program's icons and cursors (standard library only).

Run from this folder: python3 make_images.py. Writes karv.ico, super.ico, normal.cur,
verdivide.cur and hordivide.cur.
"""
import struct

# ---- colours -------------------------------------------------------------------------------
NAVY = (40, 40, 120)
WHITE = (255, 255, 255)
GRID = (170, 170, 210)
CELLS = [(90, 160, 230), (240, 170, 60), (120, 200, 120), (230, 100, 100)]
GOLD = (250, 200, 40)
RED = (210, 40, 40)


def canvas(w, h, fill=None):
    return [[fill for _ in range(w)] for _ in range(h)]


def rect(px, x0, y0, x1, y1, c):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if 0 <= y < len(px) and 0 <= x < len(px[0]):
                px[y][x] = c


def frame(px, x0, y0, x1, y1, c):
    rect(px, x0, y0, x1, y0, c)
    rect(px, x0, y1, x1, y1, c)
    rect(px, x0, y0, x0, y1, c)
    rect(px, x1, y0, x1, y1, c)


def timetable(size, header):
    """A week grid: a coloured header row and a few booked cells."""
    px = canvas(size, size)
    m = size // 16
    rect(px, m, m, size - 1 - m, size - 1 - m, WHITE)
    frame(px, m, m, size - 1 - m, size - 1 - m, NAVY)
    top = m + max(2, size // 5)
    rect(px, m + 1, m + 1, size - 2 - m, top, header)
    cols, rows = 4, 4
    cw = (size - 2 * m - 2) / cols
    rh = (size - 2 - m - top - 1) / rows
    booked = {(0, 0): 0, (1, 1): 1, (2, 0): 2, (3, 2): 3, (0, 3): 1, (2, 2): 0, (1, 3): 2}
    for r in range(rows):
        for c in range(cols):
            x0 = int(m + 1 + c * cw)
            y0 = int(top + 1 + r * rh)
            x1 = int(m + 1 + (c + 1) * cw) - 1
            y1 = int(top + 1 + (r + 1) * rh) - 1
            frame(px, x0, y0, x1, y1, GRID)
            if (c, r) in booked:
                rect(px, x0 + 1, y0 + 1, x1 - 1, y1 - 1, CELLS[booked[(c, r)]])
    return px


def star(px, cx, cy, r, c):
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            dx, dy = abs(x - cx), abs(y - cy)
            if dx + dy <= r and (dx <= r // 3 or dy <= r // 3 or dx + dy <= r * 2 // 3):
                if 0 <= y < len(px) and 0 <= x < len(px[0]):
                    px[y][x] = c


def dib32(px):
    """BITMAPINFOHEADER + 32-bit BGRA rows bottom-up + 1-bit AND mask."""
    h, w = len(px), len(px[0])
    hdr = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b''
    for y in range(h - 1, -1, -1):
        for x in range(w):
            c = px[y][x]
            rows += bytes((c[2], c[1], c[0], 255)) if c else b'\0\0\0\0'
    mask = b''
    stride = ((w + 31) // 32) * 4
    for y in range(h - 1, -1, -1):
        bits = bytearray(stride)
        for x in range(w):
            if px[y][x] is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return hdr + rows + mask


def write_ico(path, images):
    out = struct.pack('<HHH', 0, 1, len(images))
    datas = [dib32(px) for px in images]
    offset = 6 + 16 * len(images)
    for px, d in zip(images, datas):
        w, h = len(px[0]), len(px)
        out += struct.pack('<BBBBHHII', w % 256, h % 256, 0, 0, 1, 32, len(d), offset)
        offset += len(d)
    for d in datas:
        out += d
    open(path, 'wb').write(out)


def write_cur(path, art, hotspot):
    """A 32 x 32 monochrome cursor from text art: '.' clear, 'X' black, 'o' white."""
    w = h = 32
    art = [row.ljust(w, '.') for row in art] + ['.' * w] * (h - len(art))
    hdr = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 1, 0, 0, 0, 0, 2, 2)
    palette = b'\0\0\0\0' + b'\xff\xff\xff\0'
    xor = b''
    andm = b''
    for y in range(h - 1, -1, -1):
        xb, ab = bytearray(4), bytearray(4)
        for x in range(w):
            ch = art[y][x]
            if ch == 'o':
                xb[x // 8] |= 0x80 >> (x % 8)
            if ch == '.':
                ab[x // 8] |= 0x80 >> (x % 8)
        xor += bytes(xb)
        andm += bytes(ab)
    data = hdr + palette + xor + andm
    out = struct.pack('<HHH', 0, 2, 1)
    out += struct.pack('<BBBBHHII', w, h, 2, 0, hotspot[0], hotspot[1], len(data), 22)
    open(path, 'wb').write(out + data)


ARROW = [
    "X",
    "XX",
    "XoX",
    "XooX",
    "XoooX",
    "XooooX",
    "XoooooX",
    "XooooooX",
    "XoooooooX",
    "XooooooooX",
    "XoooooXXXXX",
    "XooXooX",
    "XoX.XooX",
    "XX..XooX",
    "X....XooX",
    ".....XooX",
    "......XX",
]

VERDIVIDE = [
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "..........XX..XX",
    "..........XoX.XoX",
    ".....X....XoX.XoX....X",
    "....XX....XoX.XoX....XX",
    "...XoX....XoX.XoX....XoX",
    "..XooXXXXXXoX.XoXXXXXXooX",
    ".XoooooooooX...XoooooooooX",
    "..XooXXXXXXoX.XoXXXXXXooX",
    "...XoX....XoX.XoX....XoX",
    "....XX....XoX.XoX....XX",
    ".....X....XoX.XoX....X",
    "..........XoX.XoX",
    "..........XX..XX",
]


def transpose(art):
    w = max(len(r) for r in art)
    art = [r.ljust(w, '.') for r in art]
    return [''.join(art[y][x] for y in range(len(art))) for x in range(w)]


def main():
    write_ico('karv.ico', [timetable(32, NAVY), timetable(16, NAVY)])
    sup32, sup16 = timetable(32, GOLD), timetable(16, GOLD)
    star(sup32, 24, 24, 7, RED)
    star(sup16, 12, 12, 3, RED)
    write_ico('super.ico', [sup32, sup16])
    write_cur('normal.cur', ARROW, (0, 0))
    write_cur('verdivide.cur', VERDIVIDE, (13, 13))
    write_cur('hordivide.cur', transpose(VERDIVIDE), (13, 13))


if __name__ == '__main__':
    main()
