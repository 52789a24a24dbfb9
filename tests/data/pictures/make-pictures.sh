#!/usr/bin/env bash
# Makes the pictures of other programs that the load tests read: BMP files of
# every depth and layout, written by ImageMagick and netpbm, and PNG files of
# every kind, written by ImageMagick through libpng. The files are kept with
# the tests; this script says how they were made (ImageMagick 6.9.11, netpbm
# 10.x). Run it in this folder.
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A picture of many colours (odd sizes, so rows are padded), one of five
# colours, and the many-colour one fading from opaque to clear.
convert -size 37x61 gradient:lime-navy -rotate 90 \( -size 61x37 gradient:red-black \) \
  -compose screen -composite -depth 8 "$tmp/photo.ppm"
convert -size 61x37 xc:white -fill red -draw 'rectangle 3,2 30,20' -fill blue \
  -draw 'rectangle 20,10 50,30' -fill lime -draw 'line 0,36 60,0' -fill black \
  -draw 'point 60,36' -depth 8 "$tmp/few.ppm"
convert -size 61x37 gradient:black-white -rotate 90 -resize 61x37\! "$tmp/fade.pgm"
convert "$tmp/photo.ppm" "$tmp/fade.pgm" -alpha off -compose copy-opacity -composite \
  "$tmp/alpha.png"
convert -size 61x37 xc:white -fill black -draw 'rectangle 5,5 40,25' "$tmp/two.ppm"

# BMP: the 40-byte header (BMP3), the 124-byte one (BMP), the oldest 12-byte
# one (BMP2, netpbm's -os2), run-length packed, true colour with bit masks.
convert "$tmp/two.ppm" -type bilevel BMP3:bmp3-1bit.bmp
convert "$tmp/few.ppm" -type palette BMP3:bmp3-4bit.bmp
convert "$tmp/photo.ppm" -colors 200 -type palette -compress none BMP3:bmp3-8bit-200.bmp
convert "$tmp/photo.ppm" -colors 200 -type palette -compress RLE BMP3:bmp3-8bit-rle.bmp
convert "$tmp/photo.ppm" -type truecolor BMP3:bmp3-24bit.bmp
convert "$tmp/photo.ppm" -define bmp:subtype=RGB555 BMP:bmp-16bit-555.bmp
convert "$tmp/photo.ppm" -define bmp:subtype=RGB565 BMP:bmp-16bit-565.bmp
convert "$tmp/alpha.png" BMP:bmp-32bit-alpha.bmp
convert "$tmp/photo.ppm" -type truecolor BMP:bmp-24bit-v5.bmp
convert "$tmp/few.ppm" -type palette BMP:bmp-4bit-v5.bmp
convert "$tmp/few.ppm" -type palette BMP2:bmp2-4bit.bmp
convert "$tmp/photo.ppm" -type truecolor BMP2:bmp2-24bit.bmp
ppmtobmp -os2 -bpp=8 "$tmp/few.ppm" >os2-8bit.bmp 2>/dev/null
ppmtobmp -windows -bpp=24 "$tmp/photo.ppm" >netpbm-24bit.bmp 2>/dev/null
# Top-down copies of two of them: the height negated, the rows reversed; and
# the 24-bit one with 16 bits (5 each, no masks), 32 bits (a spare byte) and
# 16 bits of 5, 6 and 5 with the masks after the 40-byte header (ImageMagick
# leaves those masks out).
python3 - bmp3-24bit.bmp bmp3-4bit.bmp <<'PY'
import struct, sys
def plain_true_colour(name, bits, masks=None):
    b = open(name, 'rb').read()
    offset, = struct.unpack_from('<I', b, 10)
    width, height = struct.unpack_from('<ii', b, 18)
    stride, out_stride = (width * 24 + 31) // 32 * 4, (width * bits + 31) // 32 * 4
    data = bytearray()
    for y in range(height):
        row = bytearray()
        for x in range(width):
            blue, green, red = b[offset + y * stride + 3 * x: offset + y * stride + 3 * x + 3]
            if bits == 32:
                row += bytes([blue, green, red, 0])
            elif masks:
                row += struct.pack('<H', (red >> 3) << 11 | (green >> 2) << 5 | blue >> 3)
            else:
                row += struct.pack('<H', (red >> 3) << 10 | (green >> 3) << 5 | blue >> 3)
        data += row + bytes(out_stride - len(row))
    head = bytearray(b[:54]) + (struct.pack('<III', *masks) if masks else b'')
    struct.pack_into('<I', head, 2, len(head) + len(data))
    struct.pack_into('<I', head, 10, len(head))
    struct.pack_into('<H', head, 28, bits)
    struct.pack_into('<I', head, 30, 3 if masks else 0)
    struct.pack_into('<I', head, 34, len(data))
    kind = 'masks' if masks else 'plain'
    open(name.replace('24bit', '%dbit-%s' % (bits, kind)), 'wb').write(head + data)
plain_true_colour(sys.argv[1], 16)
plain_true_colour(sys.argv[1], 32)
plain_true_colour(sys.argv[1], 16, (0xF800, 0x07E0, 0x001F))
for name in sys.argv[1:]:
    b = bytearray(open(name, 'rb').read())
    offset, = struct.unpack_from('<I', b, 10)
    width, height = struct.unpack_from('<ii', b, 18)
    bits, = struct.unpack_from('<H', b, 28)
    stride = (width * bits + 31) // 32 * 4
    rows = [b[offset + i * stride: offset + (i + 1) * stride] for i in range(height)]
    struct.pack_into('<i', b, 22, -height)
    b[offset:offset + height * stride] = b''.join(reversed(rows))
    open(name.replace('.bmp', '-topdown.bmp'), 'wb').write(b)
PY

# PNG: grey, palette, RGB, RGBA and grey with alpha, at their depths, some
# interlaced.
for d in 1 2 4 8 16; do
  convert "$tmp/photo.ppm" -colorspace gray -depth $d -define png:color-type=0 \
    -define png:bit-depth=$d PNG:png-grey$d.png
done
# ImageMagick picks the depth of a palette picture itself.
for n in 2 4 16 256; do
  convert "$tmp/photo.ppm" -colors $n PNG8:png-palette-$n.png
done
convert "$tmp/few.ppm" PNG8:png-palette-few.png
convert "$tmp/alpha.png" PNG8:png-palette-alpha.png
convert "$tmp/photo.ppm" PNG24:png-rgb8.png
convert "$tmp/photo.ppm" -depth 16 PNG48:png-rgb16.png
convert "$tmp/alpha.png" PNG32:png-rgba8.png
convert "$tmp/alpha.png" -depth 16 PNG64:png-rgba16.png
convert "$tmp/alpha.png" -colorspace gray -define png:color-type=4 PNG:png-greyalpha8.png
convert "$tmp/photo.ppm" -interlace PNG PNG24:png-rgb8-interlaced.png
convert "$tmp/alpha.png" -interlace PNG -depth 16 PNG64:png-rgba16-interlaced.png
convert "$tmp/photo.ppm" -colors 16 -interlace PNG PNG8:png-palette-16-interlaced.png
