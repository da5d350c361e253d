#!/usr/bin/env python3
"""Checks the shipped data files of data/.

    python3 tools/data/check_data.py [--data DIR]

- ellips.dat, 7_param.dat and 3_param.dat are read the way the engine reads
  them (fixed name column; words and a quoted name); every record must read
  whole, fit its fields and the table capacities, and name an ellipsoid of
  ellips.dat; 3_param.dat must be exactly what the engine's rewrite writes.
- The seven-parameter convention: the published example of a
  position-vector transformation (WGS 72 to WGS 84, X 3657660.66 m,
  Y 255768.55 m, Z 5201382.11 m -> 3657660.78, 255778.43, 5201387.75), and
  every 7_param.dat record, converted with the engine's formula, must agree
  with PROJ's helmert operation on the EPSG parameters (run through cct).
- egm96.grd must hold the values of egm96_15.gtx at grid nodes, and its
  bilinear interpolation must agree with PROJ's vgridshift between nodes.
Exits non-zero on the first failed group, printing what failed.
"""

import argparse
import math
import os
import random
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, HERE)
import generate_datums  # noqa: E402  (the generator's rewrite format)
import make_geoid_grid  # noqa: E402

ARCSEC = 206264.8062471
PROJ_DB = "/usr/share/proj/proj.db"
GTX = "/usr/share/proj/egm96_15.gtx"

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


# --- reading the files as the engine does ------------------------------------

def read_ellipsoids(path):
    entries = []
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if len(line) > 89:
                fail("ellips.dat: line longer than 89 characters: " + line)
            words = line[30:].split()
            if line.startswith("*") or len(words) != 4:
                fail("ellips.dat: not a built-in record: " + line)
                continue
            name, code = line[:29].rstrip(), words[0]
            a, b, rf = (float(w) for w in words[1:])
            entries.append((code, name, a, b, rf))
            if len(code) != 2 or code != code.upper():
                fail("ellips.dat: bad code " + code)
            if not 250 <= rf <= 350 or abs(a * (1 - 1 / rf) - b) > 1e-4:
                fail("ellips.dat: inconsistent numbers for " + code)
    codes = [e[0] for e in entries]
    if len(entries) > 32 or len(set(codes)) != len(codes) or "WE" not in codes or "WD" not in codes:
        fail("ellips.dat: more than 32 entries, a repeated code, or no WE/WD")
    return {e[0]: e for e in entries}


def scan_records(path, numbers):
    """Records of a datum file: code, name, ellipsoid code, then `numbers`
    numbers, separated by white space, the name in double quotes (at most
    32 characters)."""
    text = open(path).read()
    records, pos = [], 0
    while True:
        while pos < len(text) and text[pos].isspace():
            pos += 1
        if pos == len(text):
            return records
        end = pos
        while end < len(text) and not text[end].isspace():
            end += 1
        code, pos = text[pos:end], end
        while text[pos].isspace():
            pos += 1
        close = text.find('"', pos + 1)
        if text[pos] != '"' or close < 0 or close - pos - 1 > 32:
            fail("%s: record %s: the name is not a quoted text of up to 32 characters" %
                 (os.path.basename(path), code))
            return records
        name, pos = text[pos + 1:close], close + 1
        words = text[pos:].split(None, numbers + 1)
        try:
            values = [float(w) for w in words[1:numbers + 1]]
        except ValueError:
            fail("%s: record %s does not read" % (os.path.basename(path), code))
            return records
        records.append((code, name, words[0], values))
        # Skip the words just read.
        for _ in range(numbers + 1):
            while text[pos].isspace():
                pos += 1
            while pos < len(text) and not text[pos].isspace():
                pos += 1


def check_datum_files(data, ellipsoids):
    seven = scan_records(os.path.join(data, "7_param.dat"), 7)
    three = scan_records(os.path.join(data, "3_param.dat"), 10)
    codes = [r[0] for r in seven + three]
    if not 1 <= len(seven) <= 25 or not 1 <= len(three) <= 250:
        fail("datum files: %d seven- and %d three-parameter records" % (len(seven), len(three)))
    if len(set(codes)) != len(codes) or {"WGE", "WGC"} & set(codes):
        fail("datum files: repeated codes, or a code of a built-in datum")
    for code, name, ellipsoid, values in seven + three:
        if len(code) > 6 or code.startswith("*") or code != code.upper() or not name:
            fail("datum %s: bad code or empty name" % code)
        if ellipsoid not in ellipsoids:
            fail("datum %s: ellipsoid %s is not in ellips.dat" % (code, ellipsoid))
    lines = []
    for code, name, ellipsoid, v in three:
        dx, sx, dy, sy, dz, sz, south, north, west, east = v
        if any(not (s > 0 or s == -1) for s in (sx, sy, sz)):
            fail("datum %s: a standard error is neither positive nor -1" % code)
        if not (-90 <= south < north <= 90 and -180 <= west < east <= 360):
            fail("datum %s: bad rectangle" % code)
        lines.append(generate_datums.three_param_line(code, name, ellipsoid, *v))
    if "".join(lines) != open(os.path.join(data, "3_param.dat")).read():
        fail("3_param.dat differs from the engine's rewrite of it")
    return seven


# --- seven-parameter convention ----------------------------------------------

def engine_to_wgs84(xyz, dx, dy, dz, rx, ry, rz, s):
    """The engine's forward seven-parameter shift (rotations in radians)."""
    x, y, z = xyz
    return (x + dx + y * rz - z * ry + x * s,
            y + dy - x * rz + z * rx + y * s,
            z + dz + x * ry - y * rx + z * s)


def cct(operation, points):
    out = subprocess.run(["cct", "-d", "6"] + operation.split(),
                         input="".join(" ".join("%.6f" % c for c in p) + "\n" for p in points),
                         capture_output=True, text=True, check=True).stdout
    return [tuple(float(w) for w in line.split()[:3]) for line in out.splitlines()]


def geocentric(a, rf, lat, lon):
    e2 = (2 - 1 / rf) / rf
    phi, lam = math.radians(lat), math.radians(lon)
    n = a / math.sqrt(1 - e2 * math.sin(phi) ** 2)
    return (n * math.cos(phi) * math.cos(lam), n * math.cos(phi) * math.sin(lam),
            n * (1 - e2) * math.sin(phi))


def close(p, q, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(p, q))


def check_seven_param(seven, ellipsoids):
    # The published example, in the engine's convention: position-vector
    # rotations change sign, the scale becomes ppm * 1e-6.
    start = (3657660.66, 255768.55, 5201382.11)
    mine = engine_to_wgs84(start, 0, 0, 4.5, 0, 0, -0.554 / ARCSEC, 0.219e-6)
    if not close(mine, (3657660.78, 255778.43, 5201387.75), 0.01):
        fail("seven-parameter convention: published example gives %r" % (mine,))
    peer = cct("+proj=helmert +z=4.5 +rz=0.554 +s=0.219 +convention=position_vector", [start])[0]
    if not close(mine, peer, 0.001):
        fail("seven-parameter convention: PROJ gives %r, the engine's formula %r" % (peer, mine))

    db = generate_datums.connect(PROJ_DB)
    sources = {row.split("\t")[0]: row.split("\t")[2][5:]
               for row in open(os.path.join(HERE, "sources.tsv")).read().splitlines()[1:]}
    for code, name, ellipsoid, v in seven:
        epsg = sources[code]
        h = db.execute(generate_datums.TRANSFORMATIONS + "WHERE h.auth_name = 'EPSG' AND h.code = ?",
                       (epsg,)).fetchone()
        south, north, west, east = generate_datums.extent_of(db, epsg)
        tx, ty, tz, rx, ry, rz, s = (h[k] for k in ("tx", "ty", "tz", "rx", "ry", "rz",
                                                    "scale_difference"))
        method, rot_uom, scale_uom = (int(h[k]) for k in ("method_code", "rotation_uom_code",
                                                          "scale_difference_uom_code"))
        factor = {9104: 1.0, 9109: 1e-6 * ARCSEC, 9113: 1.57079632679489e-06 * ARCSEC}[rot_uom]
        assert scale_uom == 9202
        convention = {9606: "position_vector", 9607: "coordinate_frame"}[method]
        operation = ("+proj=helmert +x=%r +y=%r +z=%r +rx=%r +ry=%r +rz=%r +s=%r +convention=%s" %
                     (tx, ty, tz, rx * factor, ry * factor, rz * factor, s, convention))
        a, rf = ellipsoids[ellipsoid][2], ellipsoids[ellipsoid][4]
        point = geocentric(a, rf, (south + north) / 2, (west + east) / 2)
        peer = cct(operation, [point])[0]
        dx, dy, dz, rx_s, ry_s, rz_s, scale = v
        mine = engine_to_wgs84(point, dx, dy, dz, rx_s / ARCSEC, ry_s / ARCSEC, rz_s / ARCSEC, scale)
        # The engine's shift is the first-order form of PROJ's; the terms
        # it drops (rotation times scale or rotation) stay below a
        # millimetre for these parameters.
        if not close(mine, peer, 0.002):
            fail("7_param.dat %s: engine formula %r, PROJ %r" % (code, mine, peer))


# --- geoid grid ---------------------------------------------------------------

def check_geoid(data):
    grd = open(os.path.join(data, "egm96.grd"), "rb").read()
    if len(grd) != make_geoid_grid.GRD_SIZE:
        fail("egm96.grd: %d bytes" % len(grd))
        return
    header = struct.unpack(">6f", grd[:24])
    if header != make_geoid_grid.GRD_HEADER:
        fail("egm96.grd: header %r" % (header,))
    count = make_geoid_grid.ROWS * make_geoid_grid.GRD_COLUMNS
    grid = struct.unpack(">%df" % count, grd[24:])
    gtx = make_geoid_grid.read_gtx(GTX)

    # Every node: grd row r is latitude 90 - r/4 (gtx row 720 - r from the
    # south), grd column c longitude c/4 (gtx column (c + 720) mod 1440).
    for r in range(721):
        south_row = struct.unpack(">1440f", gtx[720 - r])
        expected = [south_row[(c + 720) % 1440] for c in range(1441)]
        if list(grid[r * 1441:(r + 1) * 1441]) != expected:
            fail("egm96.grd: row %d differs from the gtx" % r)
    rng = random.Random(96)

    # Between nodes: the engine's interpolation against PROJ's.
    points = [(rng.uniform(-89.9, 89.9), rng.uniform(-180, 360)) for _ in range(50)]
    points += [(51.4778, -0.0014), (27.9881, 86.925), (-0.1, -0.1), (89.99, 10.3)]
    peer = cct("+proj=vgridshift +grids=egm96_15.gtx +multiplier=1",
               [((lon + 180) % 360 - 180, lat, 0.0) for lat, lon in points])
    for (lat, lon), (_, _, n_peer) in zip(points, peer):
        x = (lon + 360) * 4 if lon < 0 else lon * 4
        y = (90 - lat) * 4
        c, r = min(int(math.floor(x)), 1439), min(int(math.floor(y)), 719)
        dx, dy = x - c, y - r
        nw, ne = grid[r * 1441 + c], grid[r * 1441 + c + 1]
        sw, se = grid[(r + 1) * 1441 + c], grid[(r + 1) * 1441 + c + 1]
        top, bottom = nw + dx * (ne - nw), sw + dx * (se - sw)
        n = top + dy * (bottom - top)
        if abs(n - n_peer) > 1e-3:
            fail("egm96.grd: N at %.4f, %.4f is %.4f, PROJ gives %.4f" % (lat, lon, n, n_peer))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", default=os.path.join(os.path.dirname(os.path.dirname(HERE)),
                                                       "data"))
    args = parser.parse_args()
    ellipsoids = read_ellipsoids(os.path.join(args.data, "ellips.dat"))
    seven = check_datum_files(args.data, ellipsoids)
    check_seven_param(seven, ellipsoids)
    check_geoid(args.data)
    if failures:
        sys.exit("%d check(s) failed" % len(failures))
    print("data files check out")


if __name__ == "__main__":
    main()
