#!/usr/bin/env python3
"""Generates the converter's table of datum names from the EPSG dataset.

    python3 tools/data/generate_datum_names.py [--proj-db PATH] [--sources TSV] [--out FILE]

Writes FILE (default tools/graticule/datum_names.inc), which the converter
compiles in, so that `--from-datum OSGB36`, `--to-datum "WGS 84"` and
`--from-datum EPSG:4267` name datums of the data files.  generate_datums.py
runs it after writing the data files.

What the table holds
- For every datum record (tools/data/sources.tsv, and the built-in WGE and
  WGC), the EPSG transformation it comes from, its EPSG area of use, and the
  EPSG geodetic datum it belongs to: the source datum of that
  transformation.
- For every such EPSG datum, the names it goes by: the name of its
  geographic CRS, the datum's own name, their EPSG aliases (less numbers and
  "NAD27 - LatLon" style labels), and "EPSG:<code>" for each of its current
  geodetic CRSs (2D, 3D and geocentric; not the datum's own code, which
  EPSG may also give a CRS of another datum).  The names select one
  record: the only one, or where EPSG gives several, the one SELECTED names.
  A datum with several records that SELECTED leaves out has regional
  solutions only; its names select none, and the converter lists them.
- The datums that EPSG takes to WGS 84 by a null transformation (every
  parameter zero: ETRS89, GDA94, NAD83(HARN), ...) and that have no record
  of their own: their names select WGE, with the transformation's area and
  accuracy.
Names are matched by their letters and digits alone, case-insensitively
("WGS84" is "WGS 84"); a name that would match two datums is kept only by
the one whose own name it is, or by neither.
"""

import argparse
import csv
import os
import re
import sqlite3
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, HERE)
import generate_datums  # noqa: E402  (the EPSG reader)

WGS84_CRS = generate_datums.WGS84_CRS
DEFAULT_OUT = os.path.join(ROOT, "tools", "graticule", "datum_names.inc")

# The built-in datums, which neither data file holds: code -> EPSG CRS.
BUILT_IN = [("WGE", "4326"), ("WGC", "4322")]

# The record a datum's names select where it has several, by EPSG CRS name.
SELECTED = {
    # A national seven-parameter solution over the datum's whole area.
    "OSGB36": "OGB-7", "TM75": "IRL-7", "Lisbon": "LIS-7", "NZGD49": "GEO-7",
    "AGD84": "AUG-7",
    # The agencies' main (CONUS, continental) or mean solution.
    "NAD27": "NAS-C", "NAD83": "NAR-A", "ED50": "EUR-M", "Arc 1950": "ARF-M",
    "PSAD56": "PRP-M", "SAD69": "SAN-M", "Tokyo": "TOY-M",
}

# Aliases that name a form of a CRS rather than the datum.
NOT_A_NAME = re.compile(r"^\d+$| - ")


def key(name):
    """The letters and digits of a name, lower case: how names match."""
    return "".join(c for c in name.lower() if c.isascii() and c.isalnum())


def one(db, query, args):
    return db.execute(query, args).fetchone()


def datum_of_crs(db, crs):
    return one(db, "SELECT datum_code FROM geodetic_crs WHERE auth_name = 'EPSG' AND code = ?",
               (crs,))["datum_code"]


def names_of_datum(db, datum):
    """The EPSG names of a datum: its geographic CRS's name, its own name,
    their aliases, then the EPSG codes of the datum and its CRSs."""
    crs_rows = db.execute(
        "SELECT code, name, type FROM geodetic_crs WHERE auth_name = 'EPSG' AND datum_code = ? "
        "AND deprecated = 0 ORDER BY CAST(code AS INTEGER)", (datum,)).fetchall()
    geographic = [r for r in crs_rows if r["type"] == "geographic 2D"]
    datum_name = one(db, "SELECT name FROM geodetic_datum WHERE auth_name = 'EPSG' AND code = ?",
                     (datum,))["name"]
    own = [r["name"] for r in geographic] + [datum_name]
    aliases = [r["alt_name"] for r in db.execute(
        "SELECT alt_name FROM alias_name WHERE auth_name = 'EPSG' AND source = 'EPSG' AND "
        "((table_name = 'geodetic_datum' AND code = ?) OR "
        "(table_name = 'geodetic_crs' AND code IN (%s))) ORDER BY rowid" %
        ",".join("?" * len(geographic)), (datum,) + tuple(r["code"] for r in geographic))]
    codes = ["EPSG:" + r["code"] for r in crs_rows]
    others = [a for a in aliases if not NOT_A_NAME.search(a)] + codes
    names, own_count = [], 0
    for n, name in enumerate(plain(name) for name in own + others):
        if name.isascii() and key(name) and key(name) not in {key(m) for m in names}:
            names.append(name)
            own_count += n < len(own)
    return names, own_count


def area_of_datum(db, datum):
    return plain(one(db, "SELECT e.name FROM usage u JOIN extent e ON e.auth_name = "
                     "u.extent_auth_name AND e.code = u.extent_code WHERE u.object_table_name = "
                     "'geodetic_datum' AND u.object_auth_name = 'EPSG' AND u.object_code = ?",
                     (datum,))["name"])


def null_transformations(db):
    """Current EPSG Helmert transformations to WGS 84 whose every parameter
    is zero, one per source datum (the first by code)."""
    rows = db.execute(
        "SELECT h.code, h.accuracy, c.datum_code FROM helmert_transformation_table h "
        "JOIN geodetic_crs c ON c.auth_name = h.source_crs_auth_name AND c.code = h.source_crs_code "
        "WHERE h.auth_name = 'EPSG' AND h.target_crs_auth_name = 'EPSG' AND h.target_crs_code = ? "
        "AND h.deprecated = 0 AND c.type = 'geographic 2D' AND h.tx = 0 AND h.ty = 0 AND h.tz = 0 "
        "AND COALESCE(h.rx, 0) = 0 AND COALESCE(h.ry, 0) = 0 AND COALESCE(h.rz, 0) = 0 "
        "AND COALESCE(h.scale_difference, 0) = 0 ORDER BY CAST(h.code AS INTEGER)",
        (WGS84_CRS,)).fetchall()
    first = {}
    for r in rows:
        first.setdefault(r["datum_code"], r)
    return list(first.values())


def plain(text):
    """ASCII text, for the converter's aligned tables: accents dropped, "62°N"
    written "62N"."""
    text = unicodedata.normalize("NFKD", text.replace("\u00b0", ""))
    return "".join(c for c in text if not unicodedata.combining(c))


def c_string(text):
    assert '"' not in text and "\\" not in text and text.isascii(), text
    return '"' + text + '"'


def name_list(names):
    assert all("|" not in name for name in names), names
    return c_string("|".join(names))


def build(db, sources_path):
    """(known datums, records): known datums as dicts with names, own (how
    many names are the datum's own), code, transformation, area, accuracy;
    records as (code, known datum index, transformation, area)."""
    with open(sources_path, newline="") as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    records = [(code, datum_of_crs(db, crs), "", area_of_datum(db, datum_of_crs(db, crs)))
               for code, crs in BUILT_IN]
    for r in rows:
        transformation = r["source"].split(":")[1]
        source_crs = one(db, "SELECT source_crs_code FROM helmert_transformation_table "
                         "WHERE auth_name = 'EPSG' AND code = ?", (transformation,))["source_crs_code"]
        records.append((r["code"], datum_of_crs(db, source_crs), r["source"],
                        plain(r["area of use"])))

    order, members = [], {}
    for code, datum, _, _ in records:
        if datum not in members:
            order.append(datum)
        members.setdefault(datum, []).append(code)
    known, index = [], {}
    for datum in order:
        names, own = names_of_datum(db, datum)
        crs_name = names[0]
        if len(members[datum]) == 1:
            code = members[datum][0]
            assert crs_name not in SELECTED, crs_name
        else:
            code = SELECTED.get(crs_name, "")
            assert not code or code in members[datum], (crs_name, code)
        index[datum] = len(known)
        known.append(dict(names=names, own=own, code=code, transformation="", area="",
                          accuracy=-1.0))
    for r in null_transformations(db):
        if r["datum_code"] in members:
            continue  # it has a record of its own
        names, own = names_of_datum(db, r["datum_code"])
        known.append(dict(names=names, own=own, code="WGE", transformation="EPSG:" + r["code"],
                          area=plain(generate_datums.extent_name_of(db, r["code"])),
                          accuracy=-1.0 if r["accuracy"] is None else r["accuracy"]))
    assert all(k in SELECTED for k in SELECTED), SELECTED
    drop_shared_names(known)
    return known, [(code, index[datum], transformation, area)
                   for code, datum, transformation, area in records]


def drop_shared_names(known):
    """A name two datums go by stays with the one whose own name it is, or
    with neither."""
    holders = {}
    for i, k in enumerate(known):
        for n, name in enumerate(k["names"]):
            holders.setdefault(key(name), []).append((i, n < k["own"]))
    for name_key, held in holders.items():
        if len(held) < 2:
            continue
        owners = [i for i, own in held if own]
        keep = owners[0] if len(owners) == 1 else None
        for i, _ in held:
            if i != keep:
                print("%s: not a name of %s" % (name_key, known[i]["names"][0]), file=sys.stderr)
                known[i]["names"] = [n for n in known[i]["names"] if key(n) != name_key]


def write(db, sources_path, out_path):
    known, records = build(db, sources_path)
    version = one(db, "SELECT value FROM metadata WHERE key = 'EPSG.VERSION'", ())["value"]
    lines = [
        "// Generated by tools/data/generate_datum_names.py from the EPSG dataset\n",
        "// (EPSG %s); do not edit.\n" % version,
        "// clang-format off\n",
        "\n",
        "// Datums by their EPSG names: names, the record they select (\"\" for\n",
        "// regional solutions only), and for a datum taken to WGS 84 unchanged the\n",
        "// transformation, its area of use and its accuracy in metres.\n",
        "const Known_Datum KNOWN_DATUMS[] = {\n",
    ]
    for k in known:
        lines.append("    {%s, %s, %s, %s, %s},\n" % (
            name_list(k["names"]), c_string(k["code"]), c_string(k["transformation"]),
            c_string(k["area"]), repr(float(k["accuracy"]))))
    lines += [
        "};\n",
        "\n",
        "// The records of the datum files and the built-in datums, in the engine's\n",
        "// order: code, known datum, EPSG transformation, EPSG area of use.\n",
        "const Datum_Source DATUM_SOURCES[] = {\n",
    ]
    for code, datum, transformation, area in records:
        lines.append("    {%s, %d, %s, %s},\n" % (c_string(code), datum, c_string(transformation),
                                                   c_string(area)))
    lines.append("};\n")
    with open(out_path, "w") as out:
        out.writelines(lines)
    return len(known), len(records)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--proj-db", default="/usr/share/proj/proj.db")
    parser.add_argument("--sources", default=os.path.join(HERE, "sources.tsv"))
    parser.add_argument("--out", default=DEFAULT_OUT)
    args = parser.parse_args()
    known, records = write(generate_datums.connect(args.proj_db), args.sources, args.out)
    print("%d known datums for %d datum records" % (known, records), file=sys.stderr)


if __name__ == "__main__":
    main()
