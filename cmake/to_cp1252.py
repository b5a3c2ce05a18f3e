#!/usr/bin/env python3
"""Writes a UTF-8 source file as Windows-1252 bytes, for compilers without -fexec-charset=CP1252.

Usage: to_cp1252.py SOURCE TARGET

The texts of the program are Windows-1252 at run time. A compiler that reads the converted file
keeps the bytes of its literals as they stand. A character that Windows-1252 cannot hold can only
be in a comment (the other builds refuse it in a literal) and becomes '?'.
"""
import os
import sys


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    data = text.encode("cp1252", errors="replace")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    # Only a changed file is written again, so that the build does not recompile for nothing.
    if os.path.exists(target):
        with open(target, "rb") as f:
            if f.read() == data:
                return
    with open(target, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
