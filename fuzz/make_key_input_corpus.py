#!/usr/bin/env python3
"""Writes the key input fuzzer's seed corpus into fuzz/corpus/key_input_fuzzer/: typical
sessions (open the console, type, run, recall) and the edges (a full queue, taps within a
frame, broken UTF-8, long bindings). Run from anywhere:
    python3 fuzz/make_key_input_corpus.py
The step bytes follow fuzz/key_input_fuzzer.cpp: 0/1 key-down (code, modifiers, position),
2 key-up (code), 3 text (length, UTF-8 bytes), 4 frame end, 5 binding (key, state, length,
text).
"""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "key_input_fuzzer")

BACKQUOTE, ENTER, BACKSPACE, ESCAPE, UP, DOWN, SHIFT, F1 = 0xC0, 0x0D, 0x08, 0x1B, 0x26, 0x28, 0x10, 0x70
SHIFT_MOD, CONTROL_MOD = 0x01, 0x02


def down(code, modifiers=0, position=None):
    return bytes([0, code, modifiers, code if position is None else position])


def up(code):
    return bytes([2, code])


def text(data):
    return bytes([3, len(data)]) + data


def frame():
    return bytes([4])


def bind(key, state, command):
    return bytes([5, ord(key), state, len(command)]) + command


def toggle(modifiers=0):
    return down(BACKQUOTE, modifiers) + text(b"`") + up(BACKQUOTE)


def typed(line):
    out = b""
    for c in line:
        shift = c.isupper() or c in '~!@#$%^&*()_+{}|:"<>?'
        code = ord(c.upper()) if c.isalnum() else 0xBA
        out += down(code, SHIFT_MOD if shift else 0) + text(c.encode()) + up(code)
    return out


SEEDS = {
    "open_type_enter": toggle() + frame() + typed("SurfObjCount 25") + down(ENTER) + frame() + frame(),
    "line_in_one_frame": toggle() + typed("UseBlend 1") + down(ENTER) + typed("s0.02") + frame(),
    "history_recall": toggle() + typed("a") + down(ENTER) + typed("b") + down(ENTER) + frame()
        + down(UP) + down(UP) + down(DOWN) + typed("x") + down(BACKSPACE) * 3 + frame(),
    "shifted_toggle_and_escape": down(SHIFT, SHIFT_MOD) + toggle(SHIFT_MOD) + frame()
        + typed("ab") + down(ESCAPE) + frame() + toggle(CONTROL_MOD) + frame(),
    "german_toggle_by_position": down(0xE2, 0, BACKQUOTE) + text(b"^") + frame() + typed("q") + frame(),
    "taps_within_a_frame": bind("q", 2, b"quit") + bind("q", 3, b"echo") + (down(0x51) + up(0x51)) * 3
        + frame() * 4,
    "bound_key_typed_into_console": bind("q", 2, b"quit") + toggle() + typed("quit") + frame()
        + down(F1) + frame() + up(F1) + frame(),
    "full_queue": toggle() + text(b"x" * 32) * 20 + down(0x41) * 200 + frame() + frame(),
    "long_line_and_binding": toggle() + text(b"y" * 32) * 9 + down(ENTER)
        + bind("z", 1, b"0123456789012345678901234567890123456789") + frame(),
    "broken_utf8_and_non_ascii": toggle() + text(b"\xc3\xa9\xe2\x82\xac\xff\xc0\xaf\xed\xa0\x80\xf0\x9f")
        + text(b"\x7f\t\r ok") + frame(),
    "codes_out_of_range": down(255, 255, 255) + up(255) + down(0, 0, 0) + bind("\x01", 255, b"x") + frame(),
}


def main():
    os.makedirs(HERE, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
