#!/usr/bin/env python3
"""Builds the program's pixel fonts and resource pictures from their text sources.

    make_resources.py --src <src/resources> [--fonts <dir> [--dump <file>]] [--pictures <dir>]

Fonts: every fonts/*.txt that names a face becomes a TrueType file in the fonts folder, drawn
pixel for pixel (one square per pixel at 64 font units, so a font created at its cell height
shows each source pixel as one screen pixel). The dump file (default glyphs.txt beside the
fonts) lists every character as the fonts draw it, for the tests.

Pictures: every pictures/*.txt becomes a 4-bit bitmap (.bmp) or icon (.ico) in the pictures
folder. Needs fontTools for the fonts (Debian: python3-fonttools).
"""
import argparse
import glob
import io
import os
import struct
import sys
import unicodedata

# ---- reading the text sources ---------------------------------------------------------------

PIXEL_CHARS = set(".#+*@0123456789abcdef")


def source_lines(path):
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            yield n, raw.rstrip("\r\n")


def is_picture_line(line):
    return bool(line) and set(line) <= PIXEL_CHARS


def read_blocks(path):
    """Splits a source file into (header line, picture lines, line number) blocks; lines that
    are neither pictures nor comments start a block."""
    blocks = []
    for n, line in source_lines(path):
        stripped = line.strip()
        # Comments begin with '#' and a blank (or are a lone '#'); picture rows hold no blanks.
        if not stripped or stripped == "#" or stripped.startswith("# "):
            continue
        if is_picture_line(stripped) and blocks:
            blocks[-1][1].append(stripped)
        else:
            blocks.append((stripped, [], n))
    return blocks


class SourceError(Exception):
    pass


def fail(path, n, text):
    raise SourceError("%s:%d: %s" % (path, n, text))


# ---- the alphabets -------------------------------------------------------------------------


class Alphabet:
    """Glyph pictures by Windows-1252 code, each a list of rows (strings of '.' and '#') of
    the alphabet's full height."""

    def __init__(self, path):
        self.path = path
        self.glyphs = {}
        self.width = None
        self.lower_as_upper = False
        accents = {}
        composes = []
        blocks = read_blocks(path)
        for head, pic, n in blocks:
            words = head.split()
            if words[0] == "==":
                code = int(words[1], 16)
                top = int(words[3][1:]) if len(words) > 3 and words[3].startswith("@") else 0
                self._check_width(pic, n)
                self.glyphs[code] = (top, pic)
            elif words[0] == "accent":
                if len(pic) != 2:
                    fail(path, n, "an accent has two lines")
                accents[words[1]] = (words[2], pic)
            elif words[0] == "+":
                composes.append((int(words[1], 16), int(words[2], 16), words[3], n))
            elif words[0] == "lower-as-upper":
                self.lower_as_upper = True
            else:
                fail(path, n, "unknown line: " + head)
        self.height = 11 if self.width >= 5 else 5
        self.full = {code: self._full(top, pic) for code, (top, pic) in self.glyphs.items()}
        for code, base, accent, n in composes:
            if base not in self.full or accent not in accents:
                fail(path, n, "unknown base or accent")
            where, mark = accents[accent]
            self.full[code] = self._compose(self.full[base], base, where, mark)

    def _check_width(self, pic, n):
        for row in pic:
            if self.width is None:
                self.width = len(row)
            if len(row) != self.width:
                fail(self.path, n, "rows must be %d wide" % self.width)

    def _full(self, top, pic):
        rows = ["." * self.width] * self.height
        for i, row in enumerate(pic):
            rows[top + i] = row
        return rows

    @staticmethod
    def _or(a, b):
        return "".join("#" if "#" in (x, y) else "." for x, y in zip(a, b))

    def _compose(self, base_rows, base_code, where, mark):
        rows = list(base_rows)
        if where == "below":
            rows[9] = self._or(rows[9], mark[0])
            rows[10] = self._or(rows[10], mark[1])
            return rows
        if 0x41 <= base_code <= 0x5A:
            # A capital gives up one row (the first that repeats the row above it, else its
            # second) and moves down one row; the accent takes rows 0-1.
            body = rows[2:9]
            drop = next((i for i in range(1, 7) if body[i] == body[i - 1]), 1)
            body = body[:drop] + body[drop + 1:]
            rows = [mark[0], mark[1], "." * self.width] + body + rows[9:]
            return rows
        rows[1] = self._or(rows[1], mark[0])
        rows[2] = self._or(rows[2], mark[1])
        return rows

    def glyph(self, code):
        """The picture for a code, or None when the alphabet has none."""
        if code in self.full:
            return self.full[code]
        if not self.lower_as_upper:
            return None
        try:
            ch = bytes([code]).decode("cp1252")
        except UnicodeDecodeError:
            return None
        for cand in (ch.upper(), unicodedata.normalize("NFD", ch)[0].upper()):
            enc = cand.encode("cp1252", errors="ignore")
            if len(enc) == 1 and enc[0] in self.full:
                return self.full[enc[0]]
        return None


def squeeze(rows, ascent_rows):
    """Leaves two rows out of the part above the baseline (rows 0-8): blank rows at the top
    first, then rows that repeat the row above them, then row 3 and row 1."""
    above = rows[:9]
    drop = []
    for r in (0, 1, 2, 3):
        if len(drop) < 2 and set(above[r]) == {"."}:
            drop.append(r)
    for r in range(3, 9):
        if len(drop) < 2 and r not in drop and above[r] == above[r - 1] and "#" in above[r]:
            drop.append(r)
    for r in (3, 1, 2):
        if len(drop) < 2 and r not in drop:
            drop.append(r)
    kept = [row for i, row in enumerate(above) if i not in drop]
    assert len(kept) == ascent_rows
    return kept + rows[9:]


# ---- fonts ---------------------------------------------------------------------------------

# Brick codes of the brick fonts: the part a code shows and its style.
#   Lesson units: a base part code, +1 when the event occupies its slot, +2 when it collides,
#   +56 when the event has no lesson and was placed through the bell times, +128 highlighted.
LESSON_PARTS = {40: "middle", 44: "end_early", 48: "end", 52: "start", 56: "start_late",
                60: "single", 64: "single_late", 68: "single_early"}
#   Events placed by their own lesson: the row makes postings (36), does not (75), or is a
#   piece-rate (AK) role (84); +1, +2 and +128 as above.
OWN_LESSON_PARTS = {36: "own_post", 75: "own_nopost", 84: "own_ak"}
#   Five-minute units of the time mode where their codes are free: the start of an event
#   that makes postings (35) or is a piece-rate role (51), and a colliding middle (254).
TIME_PARTS = {35: ("start_post", 1), 51: ("start_ak", 1), 254: ("middle", 2)}


def brick_codes():
    codes = {}
    for base, part in LESSON_PARTS.items():
        for bell in (0, 56):
            for style in (0, 1, 2):
                for high in (0, 128):
                    codes[base + bell + style + high] = (part, style, bell != 0, high != 0)
    for base, part in OWN_LESSON_PARTS.items():
        for style in (0, 1, 2):
            for high in (0, 128):
                codes[base + style + high] = (part, style, False, high != 0)
    for code, (part, style) in TIME_PARTS.items():
        codes[code] = (part, style, False, False)
    return codes


def render_part(pic, style, bell, high):
    out = []
    for y, row in enumerate(pic):
        line = []
        for x, ch in enumerate(row):
            inside = {0: False, 1: True, 2: (x + y) % 2 == 0}[style]
            if bell and (x + y) % 3 == 0:
                inside = not inside
            on = {".": False, "#": True, "*": high, "+": inside, "@": not inside}[ch]
            line.append("#" if on else ".")
        out.append("".join(line))
    return out


class Font:
    def __init__(self, path, alphabets):
        self.path = path
        self.face = self.file = None
        self.width = self.height = self.ascent = None
        self.alphabet = None
        self.ax = self.ay = 0
        self.squeeze = False
        self.glyphs = {}     # code -> rows
        self.kinds = {}      # code -> 'L' letter, 'S' special, 'B' brick part
        self.plain = {}      # code -> the alphabet's picture for the code
        specials = []
        parts = {}
        bolds = []
        occupied = None
        for head, pic, n in read_blocks(path):
            words = head.split()
            key = words[0]
            if key == "face":
                self.face = head[5:].strip()
            elif key == "file":
                self.file = words[1]
            elif key == "cell":
                self.width, self.height = int(words[1]), int(words[2])
            elif key == "ascent":
                self.ascent = int(words[1])
            elif key == "alphabet":
                self.alphabet = alphabets[words[1]]
                self.ax, self.ay = int(words[2]), int(words[3])
                self.squeeze = "squeeze" in words[4:]
            elif key == "==":
                codes = [int(c, 16) for c in words[1].split(",")]
                specials.append((codes, pic, n))
            elif key == "bold":
                bolds.append((int(words[1], 16), int(words[2], 16), int(words[3])))
            elif key == "part":
                parts[words[1]] = (pic, n)
            elif key == "occupied-code":
                occupied = int(words[1], 16)
            else:
                fail(path, n, "unknown line: " + head)
        if not (self.face and self.file and self.width and self.height and self.ascent and self.alphabet):
            fail(path, 1, "face, file, cell, ascent and alphabet are needed")
        for code in range(0x20, 0x100):
            rows = self.letter(code)
            self.glyphs[code] = rows
            self.plain[code] = rows
            self.kinds[code] = "L"
        for dst, src, count in bolds:
            for k in range(count):
                self.set_special(dst + k, self.embolden(self.letter(src + k)), "S")
        if parts:
            for name, (pic, n) in parts.items():
                self.check(pic, 1, n)
            for code, (part, style, bell, high) in brick_codes().items():
                if part not in parts:
                    fail(path, 1, "part %s is missing" % part)
                self.set_special(code, render_part(parts[part][0], style, bell, high), "B")
            if occupied is not None:
                self.set_special(occupied, render_part(parts["occupied"][0], 0, False, False), "B")
        for codes, pic, n in specials:
            self.check(pic, len(codes), n)
            for i, code in enumerate(codes):
                cell = [row[i * self.width:(i + 1) * self.width] for row in pic]
                self.set_special(code, cell, "S")

    def check(self, pic, cells, n):
        if len(pic) != self.height or any(len(r) != self.width * cells for r in pic):
            fail(self.path, n, "a picture must be %d x %d" % (self.width * cells, self.height))

    def set_special(self, code, rows, kind):
        self.glyphs[code] = ["".join("#" if c == "#" else "." for c in r) for r in rows]
        self.kinds[code] = kind

    def letter(self, code):
        """The alphabet's picture for a code, placed in the cell (blank when it has none)."""
        cell = [["."] * self.width for _ in range(self.height)]
        src = self.alphabet.glyph(code)
        if src is not None:
            if self.squeeze:
                src = squeeze(src, self.ascent)
            for y, row in enumerate(src):
                for x, ch in enumerate(row):
                    cx, cy = x + self.ax, y + self.ay
                    if ch == "#" and 0 <= cx < self.width and 0 <= cy < self.height:
                        cell[cy][cx] = "#"
        return ["".join(r) for r in cell]

    @staticmethod
    def embolden(rows):
        return ["".join("#" if r[x] == "#" or (x > 0 and r[x - 1] == "#") else "." for x in range(len(r)))
                for r in rows]


def code_unicode(code):
    try:
        return ord(bytes([code]).decode("cp1252"))
    except UnicodeDecodeError:
        return code


UNIT = 64   # font units per pixel


def pixel_rects(rows):
    """The ink of a picture as rectangles (x0, x1, y0, y1), inclusive, rows from the top:
    runs of each row, joined downwards while the row below has the same run."""
    rects = []
    active = {}
    for y, row in enumerate(rows + [""]):
        runs = set()
        x = 0
        while x < len(row):
            if row[x] == "#":
                x0 = x
                while x < len(row) and row[x] == "#":
                    x += 1
                runs.add((x0, x - 1))
            else:
                x += 1
        for run in list(active):
            if run not in runs:
                rects.append((run[0], run[1], active.pop(run), y - 1))
        for run in runs:
            active.setdefault(run, y)
    return rects


def write_ttf(font, path):
    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.ttLib import newTable
    from fontTools.ttLib.tables import ttProgram

    asc, desc = font.ascent, font.height - font.ascent
    fb = FontBuilder(font.height * UNIT, isTTF=True)
    fb.font.recalcTimestamp = False
    codes = sorted(font.glyphs)
    names = [".notdef"] + ["c%02X" % c for c in codes]
    fb.setupGlyphOrder(names)
    cmap = {}
    for c in codes:
        cmap[code_unicode(c)] = "c%02X" % c
        if 0x80 <= c <= 0x9F:
            cmap.setdefault(c, "c%02X" % c)
    fb.setupCharacterMap(cmap)
    glyphs, metrics = {}, {}
    for name, rows in [(".notdef", [])] + [("c%02X" % c, font.glyphs[c]) for c in codes]:
        pen = TTGlyphPen(None)
        rects = pixel_rects(rows)
        for x0, x1, y0, y1 in rects:
            left, right = x0 * UNIT, (x1 + 1) * UNIT
            top, bottom = (asc - y0) * UNIT, (asc - y1 - 1) * UNIT
            pen.moveTo((left, bottom))
            pen.lineTo((left, top))
            pen.lineTo((right, top))
            pen.lineTo((right, bottom))
            pen.closePath()
        glyphs[name] = pen.glyph()
        metrics[name] = (font.width * UNIT, min((r[0] for r in rects), default=0) * UNIT)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=asc * UNIT, descent=-desc * UNIT, lineGap=0)
    ps = font.face.replace(" ", "-")
    fb.setupNameTable({"familyName": font.face, "styleName": "Regular",
                       "uniqueFontIdentifier": "KARV-skema: " + font.face, "fullName": font.face,
                       "psName": ps, "version": "Version 1.000"})
    fb.setupOS2(sTypoAscender=asc * UNIT, sTypoDescender=-desc * UNIT, sTypoLineGap=0,
                usWinAscent=asc * UNIT, usWinDescent=desc * UNIT, xAvgCharWidth=font.width * UNIT,
                usWeightClass=400, fsSelection=0x40, fsType=0, achVendID="KARV",
                ulCodePageRange1=1, ulCodePageRange2=0, sxHeight=0, sCapHeight=0)
    fb.setupPost(isFixedPitch=1)
    # A font without any instructions is hinted by FreeType's auto-hinter, which moves some
    # edges by a pixel; a minimal control program keeps every glyph exactly as drawn.
    prep = newTable("prep")
    prep.program = ttProgram.Program()
    prep.program.fromBytecode(b"\xb0\x00\x21")   # PUSHB[0] 0, POP
    fb.font["prep"] = prep
    fb.font["maxp"].maxSizeOfInstructions = 3
    fb.font["maxp"].maxStackElements = 1
    gasp = newTable("gasp")
    gasp.version = 1
    gasp.gaspRange = {0xFFFF: 0}   # plain black-and-white pixels at every size
    fb.font["gasp"] = gasp
    fb.font["head"].created = fb.font["head"].modified = 3786825600   # 2024-01-01
    buf = io.BytesIO()
    fb.save(buf)
    write_if_changed(path, buf.getvalue())


def glyph_dump(fonts):
    """glyphs.txt: per font a line "font|face|file|width|height|ascent", then per code
    "<kind> <hex code> <rows joined by '/'>" and, for special codes, " <the plain letter>"."""
    out = []
    for font in fonts:
        out.append("font|%s|%s|%d|%d|%d" % (font.face, font.file, font.width, font.height, font.ascent))
        for code in sorted(font.glyphs):
            kind = font.kinds[code]
            line = "%s %02X %s" % (kind, code, "/".join(font.glyphs[code]))
            if kind != "L":
                line += " " + "/".join(font.plain[code])
            out.append(line)
    return "\n".join(out) + "\n"


def build_fonts(src, out, dump=None):
    os.makedirs(out, exist_ok=True)
    folder = os.path.join(src, "fonts")
    alphabets = {os.path.basename(p)[:-4]: Alphabet(p) for p in glob.glob(os.path.join(folder, "alphabet*.txt"))}
    fonts = []
    for path in sorted(glob.glob(os.path.join(folder, "*.txt"))):
        if os.path.basename(path).startswith("alphabet"):
            continue
        font = Font(path, alphabets)
        write_ttf(font, os.path.join(out, font.file))
        fonts.append(font)
    dump = dump or os.path.join(out, "glyphs.txt")
    os.makedirs(os.path.dirname(os.path.abspath(dump)), exist_ok=True)
    write_if_changed(dump, glyph_dump(fonts).encode("ascii"))


# ---- pictures ------------------------------------------------------------------------------

# The 16 colours of a 4-bit picture (the standard Windows order). The glyph strips' entries
# 0, 7, 8 and 15 are given their system colours when drawn.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
       (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def bmp4(pix):
    """A 4-bit bitmap file of rows of palette indexes (top row first)."""
    h, w = len(pix), len(pix[0])
    stride = (w * 4 + 31) // 32 * 4
    data = bytearray()
    for row in reversed(pix):
        line = bytearray(stride)
        for x, v in enumerate(row):
            line[x // 2] |= v << (4 if x % 2 == 0 else 0)
        data += line
    palette = b"".join(bytes([b, g, r, 0]) for r, g, b in VGA)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(data), 2835, 2835, 16, 0)
    off = 14 + len(info) + len(palette)
    head = struct.pack("<2sIHHI", b"BM", off + len(data), 0, 0, off)
    return head + info + palette + bytes(data)


def ico4(pix):
    """A 4-bit icon of rows of palette indexes or None (transparent)."""
    h, w = len(pix), len(pix[0])
    stride = (w * 4 + 31) // 32 * 4
    mstride = (w + 31) // 32 * 4
    xor, mask = bytearray(), bytearray()
    for row in reversed(pix):
        line, mline = bytearray(stride), bytearray(mstride)
        for x, v in enumerate(row):
            if v is None:
                mline[x // 8] |= 0x80 >> (x % 8)
            else:
                line[x // 2] |= v << (4 if x % 2 == 0 else 0)
        xor += line
        mask += mline
    palette = b"".join(bytes([b, g, r, 0]) for r, g, b in VGA)
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = info + palette + bytes(xor) + bytes(mask)
    head = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", w, h, 16, 0, 1, 4, len(image), 22)
    return head + image


def colour_rows(path, n, pic, transparent=False):
    rows = []
    for line in pic:
        row = []
        for ch in line:
            if ch == ".":
                if not transparent:
                    fail(path, n, "'.' is only for icons")
                row.append(None)
            elif ch in "0123456789abcdef":
                row.append(int(ch, 16))
            else:
                fail(path, n, "unknown colour " + ch)
        rows.append(row)
    if len({len(r) for r in rows}) != 1:
        fail(path, n, "rows of different width")
    return rows


def button_cell(w, h, symbol, sx, sy, state):
    """One cell of a glyph strip: a raised (state 2, 0) or pressed (state 1) button face with
    the symbol; state 0 draws the symbol greyed out."""
    face, hi, lt, sh, dk = 7, 15, 15, 8, 0
    cell = [[face] * w for _ in range(h)]

    def outline(i, tl, br):
        for x in range(i, w - i):
            cell[i][x] = tl
            cell[h - 1 - i][x] = br
        for y in range(i, h - i):
            cell[y][i] = tl
            cell[y][w - 1 - i] = br
        cell[h - 1 - i][i] = br
        cell[i][w - 1 - i] = br

    if state == 1:
        outline(0, dk, hi)
        outline(1, sh, face)
        sx, sy = sx + 1, sy + 1
    else:
        outline(0, hi, dk)
        outline(1, lt, sh)
    for y, row in enumerate(symbol):
        for x, v in enumerate(row):
            if v is None:
                continue
            if state == 0:
                if 0 <= sy + y + 1 < h - 2 and 0 <= sx + x + 1 < w - 2:
                    cell[sy + y + 1][sx + x + 1] = hi
    for y, row in enumerate(symbol):
        for x, v in enumerate(row):
            if v is not None:
                cell[sy + y][sx + x] = sh if state == 0 else v
    return cell


def strip(path, words, blocks, n):
    """A glyph strip: columns = glyph numbers, rows = states (0 disabled, 1 pressed, 2 normal)."""
    w, h, count = int(words[2]), int(words[3]), int(words[4])
    symbols = {}
    for head, pic, m in blocks:
        parts = head.split()
        if parts[0] != "symbol":
            fail(path, m, "a strip holds symbol blocks")
        sx, sy = (int(v) for v in parts[3][1:].split(","))
        symbols[int(parts[1])] = (colour_rows(path, m, pic, transparent=True), sx, sy)
    pix = [[0] * (w * count) for _ in range(h * 3)]
    for g in range(count):
        symbol, sx, sy = symbols.get(g, ([], 0, 0))
        for state in range(3):
            cell = button_cell(w, h, symbol, sx, sy, state)
            for y in range(h):
                for x in range(w):
                    pix[state * h + y][g * w + x] = cell[y][x]
    return bmp4(pix)


def build_pictures(src, out):
    os.makedirs(out, exist_ok=True)
    for path in sorted(glob.glob(os.path.join(src, "pictures", "*.txt"))):
        blocks = read_blocks(path)
        head, pic, n = blocks[0]
        words = head.split()
        if words[0] == "bitmap":
            data = bmp4(colour_rows(path, n, pic))
        elif words[0] == "icon":
            data = ico4(colour_rows(path, n, pic, transparent=True))
        elif words[0] == "strip":
            data = strip(path, words, blocks[1:], n)
        else:
            fail(path, n, "a picture file starts with bitmap, icon or strip")
        write_if_changed(os.path.join(out, words[1]), data)


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                os.utime(path)
                return
    except OSError:
        pass
    with open(path, "wb") as f:
        f.write(data)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--src", required=True)
    ap.add_argument("--fonts")
    ap.add_argument("--dump")
    ap.add_argument("--pictures")
    args = ap.parse_args()
    try:
        if args.fonts:
            build_fonts(args.src, args.fonts, args.dump)
        if args.pictures:
            build_pictures(args.src, args.pictures)
    except SourceError as e:
        print("make_resources: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
