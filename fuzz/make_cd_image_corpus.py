#!/usr/bin/env python3
"""Writes the CD image fuzzer's seed corpus into fuzz/corpus/cd_image_fuzzer/: each seed is a
cue sheet, a NUL byte and the bin file it names (image.bin), a few sectors long. Valid images of
the layouts the player meets and a few broken ones. Run from anywhere:
    python3 fuzz/make_cd_image_corpus.py
"""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "cd_image_fuzzer")
SECTOR = 2352


def sectors(n):
    """n raw sectors of a quiet ramp, so that each one differs."""
    return b"".join(bytes((s + i) & 0xFF for i in range(SECTOR)) for s in range(n))


def seed(cue, bin_bytes=b""):
    return cue.encode("ascii") + b"\0" + bin_bytes


def tracks(*entries, file_line='FILE "image.bin" BINARY'):
    lines = [file_line]
    for number, mode, index in entries:
        lines.append(f"  TRACK {number:02d} {mode}")
        lines.append(f"    INDEX 01 {index}")
    return "\n".join(lines) + "\n"


SEEDS = {
    # Valid images.
    "three_tracks_audio_and_data": seed(
        tracks((1, "AUDIO", "00:00:00"), (2, "AUDIO", "00:00:04"), (3, "MODE1/2352", "00:00:08")),
        sectors(12)),
    "one_audio_track": seed(tracks((1, "AUDIO", "00:00:00")), sectors(3)),
    "pregap_and_remarks": seed(
        'REM GENRE Test\nCATALOG 0000000000000\nPERFORMER "Nobody"\nTITLE "Seed"\n'
        'FILE "image.bin" BINARY\n  TRACK 01 AUDIO\n    TITLE "One"\n    PREGAP 00:00:02\n'
        "    INDEX 00 00:00:00\n    INDEX 01 00:00:01\n  TRACK 02 AUDIO\n    FLAGS DCP\n"
        "    INDEX 01 00:00:03\n",
        sectors(6)),
    "mode2_track": seed(tracks((1, "AUDIO", "00:00:00"), (2, "MODE2/2352", "00:00:02")),
                        sectors(4)),
    "crlf_lines": seed(tracks((1, "AUDIO", "00:00:00")).replace("\n", "\r\n"), sectors(2)),
    # Broken ones.
    "missing_bin_file": seed(tracks((1, "AUDIO", "00:00:00"), file_line='FILE "other.bin" BINARY')),
    "empty_bin": seed(tracks((1, "AUDIO", "00:00:00"), (2, "AUDIO", "00:00:02"))),
    "index_past_the_bin": seed(tracks((1, "AUDIO", "00:00:00"), (2, "AUDIO", "99:59:74")),
                               sectors(2)),
    "tracks_out_of_order": seed(tracks((2, "AUDIO", "00:00:02"), (1, "AUDIO", "00:00:00")),
                                sectors(4)),
    "bad_time_fields": seed(tracks((1, "AUDIO", "00:61:80"), (2, "AUDIO", "-1:00:00")), sectors(2)),
    "track_99_and_100": seed(tracks((99, "AUDIO", "00:00:00"), (100, "AUDIO", "00:00:01")),
                             sectors(2)),
    "unknown_mode": seed(tracks((1, "CDG", "00:00:00")), sectors(1)),
    "no_file_line": seed("  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n", sectors(1)),
    "unterminated_quote": seed('FILE "image.bin BINARY\n  TRACK 01 AUDIO\n', sectors(1)),
    "cue_only_no_nul": tracks((1, "AUDIO", "00:00:00")).encode("ascii"),
    "bin_only": b"\0" + sectors(1),
    "empty": b"",
}

os.makedirs(HERE, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
print(f"wrote {len(SEEDS)} seeds to {HERE}")
