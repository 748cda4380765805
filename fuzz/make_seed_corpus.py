#!/usr/bin/env python3
"""Writes the fuzzer's seed corpus into fuzz/corpus/image_fuzzer/: one small valid file of
every variant the readers accept, and a few broken ones. Run from anywhere:
    python3 fuzz/make_seed_corpus.py
"""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "image_fuzzer")


def bmp(width, height, bits, body, offset=54, colours=0, compression=0):
    header = b"BM" + struct.pack("<IHHI", 54 + len(body), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression,
                       0, 2835, 2835, colours, 0)
    return header + info + body


def tga(width, height, depth, image_type, body, descriptor=0, image_id=b"",
        map_type=0, map_length=0, map_bits=0):
    header = struct.pack("<BBBHHBHHHHBB", len(image_id), map_type, image_type, 0,
                         map_length, map_bits, 0, 0, width, height, depth, descriptor)
    return header + image_id + body


def palette(n):
    return b"".join(bytes((i, 255 - i, (i * 7) & 255, 0)) for i in range(n))


SEEDS = {
    # Accepted variants.
    "bmp1_width10": bmp(10, 2, 1, palette(2) + bytes([0xAA, 0x80, 0, 0, 0xC0, 0x40, 0, 0]), 62, 2),
    "bmp4_three_colours": bmp(3, 2, 4, palette(3) + bytes([0x12, 0x00, 0, 0, 0x21, 0x70, 0, 0]), 66, 3),
    "bmp8_full_palette": bmp(2, 2, 8, palette(256) + bytes([0, 255, 0, 0, 7, 9, 0, 0]), 1078),
    "bmp8_gap_after_palette": bmp(1, 1, 8, palette(1) + b"\xee" * 4 + bytes(4), 62, 1),
    "bmp24_width1": bmp(1, 2, 24, bytes([10, 20, 30, 0, 40, 50, 60, 0])),
    "bmp24_3x2": bmp(3, 2, 24, bytes(range(9)) + bytes(3) + bytes(range(9, 18)) + bytes(3)),
    "tga24_bottom_up": tga(2, 2, 24, 2, bytes(range(12))),
    "tga24_top_down": tga(2, 2, 24, 2, bytes(range(12)), descriptor=0x20),
    "tga32_alpha": tga(2, 1, 32, 2, bytes(range(8)), descriptor=0x20),
    "tga8_grey": tga(3, 2, 8, 3, bytes([0, 60, 120, 180, 240, 255])),
    "tga8_mapped_with_id": tga(3, 1, 8, 1, bytes(range(1, 7)) + bytes([1, 0, 2]),
                               image_id=b"HELLO", map_type=1, map_length=2, map_bits=24),
    "tga8_map16": tga(2, 1, 8, 1, b"\xff" * 4 + bytes([0, 1]), map_type=1, map_length=2, map_bits=16),
    # Broken files.
    "bad_bmp_truncated_row": bmp(4, 4, 24, bytes(20)),
    "bad_bmp_offset_past_end": bmp(2, 2, 24, bytes(16), offset=5000),
    "bad_bmp_offset_in_header": bmp(2, 2, 24, bytes(16), offset=20),
    "bad_bmp_300_colours": bmp(2, 2, 8, palette(4) + bytes(8), 70, 300),
    "bad_bmp_top_down": bmp(2, -2, 24, bytes(16)),
    "bad_bmp_huge": bmp(0x7FFFFFFF, 0x7FFFFFFF, 24, bytes(16)),
    "bad_bmp_16_bits": bmp(2, 2, 16, bytes(8)),
    "bad_bmp_rle": bmp(2, 2, 8, palette(2) + bytes(8), 62, 2, compression=1),
    "bad_bmp_short_palette": bmp(1, 1, 8, palette(2), 62, 16),
    "bad_tga_rle": tga(2, 2, 24, 10, bytes(12)),
    "bad_tga_map_missing": tga(2, 1, 8, 1, bytes(4), map_type=1, map_length=256, map_bits=24),
    "bad_tga_empty_map": tga(2, 1, 8, 1, bytes(2), map_type=1, map_length=0, map_bits=24),
    "bad_tga_truncated": tga(64, 64, 32, 2, bytes(100)),
    "bad_tga_huge": tga(65535, 65535, 32, 2, bytes(16)),
    "bad_header_only": b"BM" + bytes(10),
    "bad_bmp1_no_palette": bmp(2, 2, 1, bytes(8)),
    "bad_bmp4_no_palette": bmp(2, 2, 4, bytes(8)),
    "bad_bmp8_no_palette": bmp(2, 2, 8, bytes(8)),
    "bad_tga_type99": tga(2, 2, 24, 99, bytes(12)),
    "bad_tga8_true_colour": tga(2, 2, 8, 2, bytes(4)),
    "bad_tga24_greyscale": tga(2, 2, 24, 3, bytes(12)),
    "bad_tga_mapped_without_map": tga(2, 1, 8, 1, bytes(2)),
    "bad_tga_grey_with_map": tga(2, 1, 8, 3, bytes(6) + bytes(2), map_type=1, map_length=2,
                                 map_bits=24),
}

os.makedirs(HERE, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
print(f"wrote {len(SEEDS)} seeds to {HERE}")
