#!/usr/bin/env python3
"""Writes the hand-made hostile files of the regression corpus.

    scripts/make-hostile-files.py [DIR]    (default: tests/regress)

Each file is one kind of damage a reader must survive: sizes that are huge,
negative or zero, pieces whose two words describe no sensible block, object
records with no terminator in their name, text lengths that are negative or
longer than the file. Files whose name contains ".refused." must be refused
with result 0 (the replay test checks that). The files are kept in the
repository; run this again only to add new kinds.
"""
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else "tests/regress"


def w16(*values):
    return b"".join(struct.pack("<h", v) if v < 0x8000 else struct.pack("<H", v) for v in values)


def save(sub, name, data):
    os.makedirs(os.path.join(out, sub), exist_ok=True)
    with open(os.path.join(out, sub, name), "wb") as f:
        f.write(data)


# Image blocks: two words (width - 1, height - 1), then rows of ceil(width / 2) bytes.
def block(wm1, hm1, fill=0x5A, rows=None):
    w, h = wm1 + 1, hm1 + 1
    body = bytes([fill]) * (((w + 1) // 2) * h if rows is None else rows)
    return w16(wm1, hm1) + body


def frob(szh, szv, wh, wv, name=b"fm", color=3):
    return w16(szh, szv, wh, wv) + name.ljust(9, b"\0")[:9] + w16(color)


def canhead(szh, szv, wh, wv, counter, color=15, name=b"can"):
    return w16(szh, szv, wh, wv, color) + name.ljust(9, b"\0")[:9] + w16(counter)


# ---- BMP ----------------------------------------------------------------
def bmp(width, height, bpp=4, colors=16, offset=118, rows=b"", file_size=None):
    info = struct.pack("<IiiHHIIIIII", 40, width, height, 1, bpp, 0, 0, 639, 479, colors, 0)
    pal = bytes(64)
    body = info + pal + rows
    size = 14 + len(body) if file_size is None else file_size
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset) + body


save("bmp", "width-2g.refused.bmp", bmp(2_000_000_000, 10, rows=bytes(64)))
save("bmp", "width-negative.refused.bmp", bmp(-2_000_000_000, 10, rows=bytes(64)))
save("bmp", "height-2g.refused.bmp", bmp(64, 2_000_000_000, rows=bytes(64)))
save("bmp", "topdown.refused.bmp", bmp(64, -30, rows=bytes(32 * 31)))
save("bmp", "topdown-16bit.refused.bmp", bmp(64, 0x0001FFFF, rows=bytes(32 * 31)))
save("bmp", "bpp8.refused.bmp", bmp(64, 30, bpp=8, rows=bytes(64 * 31)))
save("bmp", "width-zero.bmp", bmp(0, 10, rows=bytes(16)))
save("bmp", "height-zero.bmp", bmp(64, 0, rows=bytes(32)))
save("bmp", "colors-huge.bmp", bmp(64, 30, colors=0xFFFFFFFF, rows=bytes(32 * 31)))
save("bmp", "offset-past-end.bmp", bmp(64, 30, offset=0x7FFFFFF0, rows=bytes(32 * 31)))
save("bmp", "header-only.bmp", bmp(512, 381))
save("bmp", "rows-short.bmp", bmp(512, 381, rows=bytes(range(256)) * 3))
save("bmp", "width-screen-plus.bmp", bmp(4000, 20, rows=bytes(2000 * 21)))
save("bmp", "signature-only.bmp", b"BM")
save("bmp", "empty.bmp", b"")

# ---- RIB picture ----------------------------------------------------------
icon = (30, 30, 220, 90)
save("rib_picture", "header-only-huge.rib", frob(32767, 32767, 0, 0))
save("rib_picture", "header-negative.rib", frob(-5, -7, 0, 0) + block(3, 3))
save("rib_picture", "header-zero.rib", frob(0, 0, 0, 0) + block(0, 0) * 3)
save("rib_picture", "header-short.rib", frob(*icon)[:11])
save("rib_picture", "piece-huge-words.rib", frob(*icon) + w16(0x7FFF, 0x7FFF) + bytes(100))
save("rib_picture", "piece-negative-words.rib", frob(*icon) + w16(-1, -1) + bytes(100))
save("rib_picture", "piece-64k.rib", frob(*icon) + w16(511, 255) + bytes(70000))
save("rib_picture", "piece-taller-than-frame.rib", frob(*icon) + block(30, 300))
save("rib_picture", "piece-wider-than-frame.rib", frob(*icon) + block(300, 30))
save("rib_picture", "piece-cut-short.rib", frob(*icon) + block(30, 30)[:200])
save("rib_picture", "pieces-zero-width.rib", frob(*icon) + block(0, 30) * 50)
save("rib_picture", "pieces-past-screen.rib", frob(2000, 30, 0, 0) + block(200, 30) * 12)

# ---- RIB canvas -------------------------------------------------------------
main = (502, 381, 118, 49)
small = (17, 11, 130, 60)
piece = block(17, 11)


def record(szh, szv, wh, wv, name, color=4):
    return w16(szh, szv, wh, wv) + name[:9].ljust(9, b"\0") + w16(color)


def text_record(text, length=None, name=b"cansl00"):
    n = len(text) if length is None else length
    return record(20, 14, 140, 62, name, 1) + w16(n) + text


save("rib_canvas", "counter-huge.rib", canhead(*small, 32767) + piece)
save("rib_canvas", "counter-negative.rib", canhead(*small, -1) + piece + record(5, 5, 131, 61, b"canre00"))
save("rib_canvas", "name-unterminated.rib",
     canhead(*small, 2, name=b"cancancan") + piece + record(5, 5, 131, 61, b"canreXXXX") +
     record(5, 5, 131, 61, b"canslYYYY") + w16(3) + b"abc")
save("rib_canvas", "text-length-negative.rib", canhead(*small, 1) + piece + text_record(b"", -1))
save("rib_canvas", "text-length-past-end.rib", canhead(*small, 1) + piece + text_record(b"short", 30000))
save("rib_canvas", "text-length-max.rib", canhead(*small, 1) + piece + text_record(b"y" * 32767))
save("rib_canvas", "text-with-nul.rib", canhead(*small, 1) + piece + text_record(b"a\0b\xff\x01"))
save("rib_canvas", "record-cut-short.rib", canhead(*small, 3) + piece + record(5, 5, 131, 61, b"canee00")[:11])
save("rib_canvas", "objects-off-screen.rib",
     canhead(*small, 4) + piece + record(32767, 32767, 32000, 32000, b"canre00") +
     record(-30000, -30000, -32000, -100, b"canef01") + record(-1, -1, 639, 479, b"canli02") +
     record(20, 14, 32000, -5, b"cansl03") + w16(3) + b"far")
save("rib_canvas", "unknown-tags.rib",
     canhead(*small, 3) + piece + record(5, 5, 131, 61, b"canzz00") + record(5, 5, 131, 61, b"") +
     record(5, 5, 131, 61, b"ca"))
save("rib_canvas", "header-huge.rib", canhead(32767, 32767, 0, 0, 0) + piece)
save("rib_canvas", "header-negative.rib", canhead(-100, -100, 118, 49, 0) + piece)
save("rib_canvas", "header-short.rib", canhead(*main, 0)[:20])
save("rib_canvas", "piece-taller-than-canvas.rib", canhead(*small, 0) + block(17, 300))
save("rib_canvas", "piece-wider-than-canvas.rib", canhead(*small, 0) + block(400, 11))
save("rib_canvas", "piece-huge-words.rib", canhead(*small, 1) + w16(0x7FFF, 0x7FFF) + record(5, 5, 131, 61, b"canre00"))
save("rib_canvas", "pieces-zero-width.rib", canhead(*main, 0) + block(0, 381) * 40)
save("rib_canvas", "picture-format.rib", frob(*small, name=b"can", color=11) + piece)
