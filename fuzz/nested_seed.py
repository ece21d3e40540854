#!/usr/bin/env python3
"""Writes the deeply nested race file the fuzzers take as a seed.

A race whose Bronze matrix holds one round whose heat list holds a round in
place of a heat, which holds another, DEPTH rounds in all (20,000 by
default, about 1.5 MB): the file that once overflowed the reader's stack.

    fuzz/nested_seed.py FOLDER [DEPTH]   -> FOLDER/nested-rounds.rwr
"""
import os
import struct
import sys


def word(v):
    return struct.pack("<H", v)


def ints(*values):
    return b"".join(struct.pack("<i", v) for v in values)


def text(s):
    return bytes([len(s)]) + s.encode("ascii")


def blanks(n):
    return b"\x01 " * n


def round_body():
    # heat count, 0, value A, round number, values B, C, D, 20 blanks, format
    return ints(0, 0, 0, 0, 0, 0, 0) + blanks(20) + ints(100)


def nested_heat_list(depth):
    if depth == 1:
        return word(0)
    out = [word(1)]
    for level in range(1, depth):
        # 0x8001: a new object of class 1, HALVORound, the file's first class.
        out.append(word(0x8001) + round_body() + word(1 if level + 1 < depth else 0))
    return b"".join(out)


def race(depth):
    out = [text("")]
    out.append(ints(4, 3) * 3)  # maximum and minimum lanes per class
    out.append(ints(0, 0, 0, 0))  # classes used, matrix type
    out.append(ints(0) * 6)  # window menus
    out.append(ints(0, 0))  # award places, multi-engine bonus
    out.append(text("") + text(""))  # print fonts
    out.append(ints(0, 0, 0, 100))  # breakout times, race format
    out.append(ints(0, 0, 0))  # channel limits
    out.append(ints(0, 96, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0))
    out.append(text("105") + text(""))  # version, file name
    out.append(blanks(38) + bytes(40 * 4) + ints(0) + bytes(39 * 4 + 40 * 8))
    out.append(word(0) + word(0))  # no pilots, no planes
    for c in range(3):
        out.append(ints(0, 0, 0, 0, -1, 0))  # class flags and counts
        out.append(ints(-1, 0, 0, 0, 0, 0, 0) + blanks(20) + ints(100))  # class matrix
        if c == 0:
            out.append(word(1) + word(0xFFFF) + word(100) + word(10) + b"HALVORound" + round_body())
            out.append(nested_heat_list(depth))
        else:
            out.append(word(0))
    out.append(bytes(3 * 200 * 4))  # channel tables
    out.append(ints(0, 0, 1, 1, 0, 0) + blanks(160) + ints(100))
    return b"".join(out)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = sys.argv[1]
    depth = int(sys.argv[2]) if len(sys.argv) == 3 else 20000
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "nested-rounds.rwr")
    with open(path, "wb") as f:
        f.write(race(depth))
    print(path)


if __name__ == "__main__":
    main()
