#!/usr/bin/env python3
"""Wraps a square PNG into a Windows icon file (.ico) that holds it as it is.

    make-icon.py PICTURE.png ICON.ico
"""
import struct
import sys

png = open(sys.argv[1], "rb").read()
if png[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit(f"{sys.argv[1]} is not a PNG")
width, height = struct.unpack(">II", png[16:24])
size = lambda pixels: 0 if pixels >= 256 else pixels  # 0 stands for 256
header = struct.pack("<HHH", 0, 1, 1)  # reserved, icon, one picture
entry = struct.pack("<BBBBHHII", size(width), size(height), 0, 0, 1, 32, len(png), 6 + 16)
open(sys.argv[2], "wb").write(header + entry + png)
