#!/usr/bin/env python3
"""The native side of the browser's picture test: every PNG of the content pack decoded by the
system's libpng with the engine's own transformations (expand, strip 16, grey to RGB, filler,
interlace), and the SHA-256 of its RGBA rows, for pixels_test.html to compare with the browser's
decode. Also draws the format fixtures the pack does not have (palette, grey, interlaced,
16-bit, all translucent values) and gives their native digests too.

  python3 hosts/web/tests/pixels_reference.py PACK_DIR OUT_DIR

writes OUT_DIR/pixels/reference.json and the fixtures under OUT_DIR/pixels/. An empty PACK_DIR
(no pack in this build) gives "pack": null, which the page reports as a failure.
"""
import ctypes
import ctypes.util
import hashlib
import json
import os
import struct
import sys
import zlib

png = ctypes.CDLL(ctypes.util.find_library("png16") or "libpng16.so.16")
libc = ctypes.CDLL(ctypes.util.find_library("c"))
libc.fopen.restype = ctypes.c_void_p
libc.fopen.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.fclose.argtypes = [ctypes.c_void_p]
png.png_get_libpng_ver.restype = ctypes.c_char_p
VERSION = png.png_get_libpng_ver(None)
for name in ("png_create_read_struct", "png_create_info_struct"):
    getattr(png, name).restype = ctypes.c_void_p
png.png_create_read_struct.argtypes = [ctypes.c_char_p, ctypes.c_void_p, ctypes.c_void_p,
                                       ctypes.c_void_p]
png.png_create_info_struct.argtypes = [ctypes.c_void_p]
ptr_args = ("png_read_info", "png_read_update_info", "png_read_end")
for name in ptr_args:
    getattr(png, name).argtypes = [ctypes.c_void_p, ctypes.c_void_p]
for name in ("png_set_expand", "png_set_strip_16", "png_set_gray_to_rgb",
             "png_set_interlace_handling"):
    getattr(png, name).argtypes = [ctypes.c_void_p]
png.png_init_io.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
png.png_get_color_type.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
png.png_get_color_type.restype = ctypes.c_ubyte
png.png_get_valid.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32]
png.png_get_valid.restype = ctypes.c_uint32
png.png_set_filler.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_int]
png.png_get_image_width.argtypes = png.png_get_image_height.argtypes = [ctypes.c_void_p,
                                                                        ctypes.c_void_p]
png.png_get_image_width.restype = png.png_get_image_height.restype = ctypes.c_uint32
png.png_get_rowbytes.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
png.png_get_rowbytes.restype = ctypes.c_size_t
png.png_read_image.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
png.png_destroy_read_struct.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]

COLOR_MASK_ALPHA, GRAY, GRAY_ALPHA, INFO_tRNS, FILLER_AFTER = 4, 0, 4, 0x10, 1


def native_decode(path):
    """The engine's libpng call sequence (engine/res/ImageDecoder.cpp) on a valid file."""
    file = libc.fopen(path.encode(), b"rb")
    if not file:
        raise OSError("cannot open " + path)
    reader = ctypes.c_void_p(png.png_create_read_struct(VERSION, None, None, None))
    info = ctypes.c_void_p(png.png_create_info_struct(reader))
    try:
        png.png_init_io(reader, file)
        png.png_read_info(reader, info)
        kind = png.png_get_color_type(reader, info)
        png.png_set_expand(reader)
        png.png_set_strip_16(reader)
        if kind in (GRAY, GRAY_ALPHA):
            png.png_set_gray_to_rgb(reader)
        if not (kind & COLOR_MASK_ALPHA) and not png.png_get_valid(reader, info, INFO_tRNS):
            png.png_set_filler(reader, 0xFF, FILLER_AFTER)
        png.png_set_interlace_handling(reader)
        png.png_read_update_info(reader, info)
        width = png.png_get_image_width(reader, info)
        height = png.png_get_image_height(reader, info)
        if png.png_get_rowbytes(reader, info) != width * 4:
            raise ValueError("unexpected pixel layout in " + path)
        pixels = ctypes.create_string_buffer(width * height * 4)
        base = ctypes.addressof(pixels)
        rows = (ctypes.c_void_p * height)(*[base + y * width * 4 for y in range(height)])
        png.png_read_image(reader, rows)
        png.png_read_end(reader, None)
        return width, height, pixels.raw
    finally:
        png.png_destroy_read_struct(ctypes.byref(reader), ctypes.byref(info), None)
        libc.fclose(file)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def write_png(path, width, height, depth, kind, rows, extra=b"", interlaced=False):
    """A PNG of raw scanlines (filter 0); `rows` are the pass's rows already when interlaced."""
    head = struct.pack(">IIBBBBB", width, height, depth, kind, 0, 0, 1 if interlaced else 0)
    data = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + extra +
                  chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b""))


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]


def fixtures(folder):
    """Formats and values the pack does not show, each a file the page decodes."""
    made = []
    # Every colour value at every alpha: what a premultiplied round trip would lose.
    rows = [bytes(v for x in range(256) for v in (x, y, (x * 7 + y) & 255, y)) for y in range(256)]
    write_png(os.path.join(folder, "translucent.png"), 256, 256, 8, 6, rows)
    made.append("translucent.png")
    # A palette with translucent entries (tRNS).
    palette = bytes(v for i in range(16) for v in (i * 16, 255 - i * 16, i * 5))
    alpha = bytes(i * 17 for i in range(16))
    rows = [bytes(((x + y) % 16) for x in range(20)) for y in range(12)]
    write_png(os.path.join(folder, "palette.png"), 20, 12, 8, 3, rows,
              chunk(b"PLTE", palette) + chunk(b"tRNS", alpha))
    made.append("palette.png")
    # Grey, and grey with alpha.
    write_png(os.path.join(folder, "grey.png"), 16, 16, 8, 0,
              [bytes((x * 16 + y) & 255 for x in range(16)) for y in range(16)])
    write_png(os.path.join(folder, "grey_alpha.png"), 16, 16, 8, 4,
              [bytes(v for x in range(16) for v in (x * 16, y * 16 + 3)) for y in range(16)])
    made += ["grey.png", "grey_alpha.png"]
    # Adam7-interlaced RGBA.
    w = h = 13
    pixel = lambda x, y: bytes(((x * 19) & 255, (y * 23) & 255, (x * y) & 255, (x * 20 + y) & 255))
    rows = []
    for x0, y0, dx, dy in ADAM7:
        for y in range(y0, h, dy):
            row = b"".join(pixel(x, y) for x in range(x0, w, dx))
            if row:
                rows.append(row)
    write_png(os.path.join(folder, "interlaced.png"), w, h, 8, 6, rows, interlaced=True)
    made.append("interlaced.png")
    # 16 bits a channel: libpng keeps the high byte.
    rows = [b"".join(struct.pack(">HHHH", x * 4099, y * 4099, 65535 - x * 1000, 30000 + y * 2000)
                     for x in range(16)) for y in range(16)]
    write_png(os.path.join(folder, "sixteen.png"), 16, 16, 16, 6, rows)
    made.append("sixteen.png")
    return made


def entry(name, path):
    width, height, pixels = native_decode(path)
    return {"name": name, "width": width, "height": height,
            "sha256": hashlib.sha256(pixels).hexdigest()}


def main():
    pack, out = sys.argv[1], sys.argv[2]
    folder = os.path.join(out, "pixels")
    os.makedirs(folder, exist_ok=True)
    reference = {"libpng": VERSION.decode(), "pack": None, "fixtures": []}
    for name in fixtures(folder):
        reference["fixtures"].append(entry(name, os.path.join(folder, name)))
    if pack and os.path.isdir(pack):
        reference["pack"] = []
        for top, _, files in sorted(os.walk(pack)):
            for file in sorted(files):
                if file.endswith(".png"):
                    path = os.path.join(top, file)
                    reference["pack"].append(entry(os.path.relpath(path, pack), path))
    with open(os.path.join(folder, "reference.json"), "w", encoding="utf-8") as f:
        json.dump(reference, f, indent=0)
    return 0


if __name__ == "__main__":
    sys.exit(main())
