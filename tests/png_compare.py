#!/usr/bin/env python3
"""png_compare.py ACTUAL GOLDEN: exit 0 when the two PNG pictures have the same
size and the same pixels (whatever their compression), else 1 with the first
difference. Reads the 8-bit RGB and RGBA pictures the program writes."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: not an 8-bit RGB picture")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += chunk
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(b"".join(bytes(line[i:i + 3]) for i in range(0, stride, channels)))
        previous = line
    return width, height, rows


def main():
    if len(sys.argv) != 3:
        print("usage: png_compare.py ACTUAL GOLDEN", file=sys.stderr)
        return 2
    actual, golden = read_png(sys.argv[1]), read_png(sys.argv[2])
    if actual[:2] != golden[:2]:
        print(f"{sys.argv[1]}: {actual[0]}x{actual[1]}, the golden picture is {golden[0]}x{golden[1]}")
        return 1
    for y, (a, g) in enumerate(zip(actual[2], golden[2])):
        if a != g:
            x = next(i for i in range(0, len(a), 3) if a[i:i + 3] != g[i:i + 3]) // 3
            print(f"{sys.argv[1]}: pixel {x},{y} is #{a[3 * x:3 * x + 3].hex()}, "
                  f"the golden picture has #{g[3 * x:3 * x + 3].hex()}")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
