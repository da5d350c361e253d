#!/usr/bin/env python3
"""Builds data/egm96.grd from PROJ's 15-minute EGM96 grid (egm96_15.gtx).

    python3 tools/data/make_geoid_grid.py [--gtx PATH] [--out PATH]

egm96_15.gtx: a big-endian header of four doubles (south latitude, west
longitude, latitude and longitude spacing) and two int32 (rows, columns),
then big-endian float32 separations, rows from the south pole northward,
each row from -180 degrees eastward: 721 x 1440 values.

egm96.grd: six big-endian float32 header values (-90, 90, 0, 360, 0.25,
0.25), then 721 x 1441 big-endian float32 separations, rows from the north
pole southward, each row from 0 to 360 degrees inclusive (the last column
repeats the first meridian).  4,155,868 bytes.
"""

import argparse
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

ROWS = 721
GTX_COLUMNS = 1440
GRD_COLUMNS = 1441
SPACING = 0.25
GRD_HEADER = (-90.0, 90.0, 0.0, 360.0, SPACING, SPACING)
GRD_SIZE = 4 * (len(GRD_HEADER) + ROWS * GRD_COLUMNS)


def read_gtx(path):
    """Rows of float32 values from the south, each from -180 degrees."""
    with open(path, "rb") as f:
        data = f.read()
    south, west, dlat, dlon, rows, columns = struct.unpack(">4d2i", data[:40])
    if (south, west, dlat, dlon, rows, columns) != (-90.0, -180.0, SPACING, SPACING, ROWS,
                                                    GTX_COLUMNS):
        sys.exit("%s: unexpected grid header %r" % (path, (south, west, dlat, dlon, rows, columns)))
    if len(data) != 40 + 4 * rows * columns:
        sys.exit("%s: %d bytes, expected %d" % (path, len(data), 40 + 4 * rows * columns))
    return [data[40 + 4 * r * columns:40 + 4 * (r + 1) * columns] for r in range(rows)]


def build_grd(gtx_rows):
    """The bytes of egm96.grd.  The values stay the gtx's own big-endian
    float32 words, so no value is rounded on the way."""
    out = [struct.pack(">6f", *GRD_HEADER)]
    half = GTX_COLUMNS // 2  # the gtx column of longitude 0
    for r in range(ROWS):
        row = gtx_rows[ROWS - 1 - r]  # grd row 0 is the north pole
        # grd column c is longitude c/4: gtx columns 720..1439, 0..719, then
        # longitude 360 again (gtx column 720).
        out.append(row[4 * half:] + row[:4 * half] + row[4 * half:4 * half + 4])
    grd = b"".join(out)
    assert len(grd) == GRD_SIZE
    return grd


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--gtx", default="/usr/share/proj/egm96_15.gtx")
    parser.add_argument("--out", default=os.path.join(ROOT, "data", "egm96.grd"))
    args = parser.parse_args()
    grd = build_grd(read_gtx(args.gtx))
    with open(args.out, "wb") as f:
        f.write(grd)
    print("%s: %d bytes" % (args.out, len(grd)), file=sys.stderr)


if __name__ == "__main__":
    main()
