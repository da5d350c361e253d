#!/usr/bin/env python3
"""Generates the ellipsoid and datum files of data/ from the EPSG dataset.

    python3 tools/data/generate_datums.py [--proj-db PATH] [--out DIR] [--sources TSV] [--names FILE]

Writes ellips.dat, 3_param.dat and 7_param.dat into DIR (default data/) and
tools/data/sources.tsv, which names the EPSG transformation behind every datum
record (the data files themselves have no room for comments: every word in
them is a field), then from it the converter's table of datum names, FILE
(default tools/graticule/datum_names.inc; see generate_datum_names.py).

Where the values come from
- Ellipsoids: the EPSG ellipsoid table, under the conventional two-letter
  codes.  Two ellipsoids that EPSG lacks come from their published
  definitions (see ELLIPSOIDS).
- Three-parameter datums: every current EPSG "Geocentric translations"
  transformation to WGS 84 published by the U.S. mapping agencies (operation
  versions DMA-, NIMA- and NGA-), except those replaced by another
  transformation of the same set.  The area of use is the EPSG extent of the
  transformation.
- Seven-parameter datums: a hand-picked list of national EPSG Helmert
  transformations to WGS 84 (SEVEN_PARAM), converted to the engine's
  convention (below).

Standard errors of the three translations
- The transformation's remarks state them per axis for almost every record
  ("Accuracy 5m, 5m and 6m in X, Y and Z axes", "Accuracy 25m in each axis");
  those values are used.
- Otherwise they are derived from the overall accuracy A that EPSG gives for
  the transformation.  For the records that state both, A is the root sum of
  squares of the three axes rounded up to the metre, so the per-axis value is
  taken as A / sqrt(3), rounded to 0.1 m.
- EPSG's placeholder 999 (and no accuracy at all) means unknown: -1.

Seven-parameter convention of the engine
    X' = X + dx + Y*rz - Z*ry + X*s   (and so on)
is the coordinate-frame rotation convention to first order, with s the scale
difference as a plain number.  EPSG "Coordinate Frame rotation" (9607)
rotations are kept, "Position Vector transformation" (9606) rotations change
sign; rotations are written in arc-seconds and s as ppm * 1e-6.
tools/data/check_data.py compares the result with PROJ's helmert operation.
"""

import argparse
import math
import os
import re
import sqlite3
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

WGS84_CRS = "4326"

# Ellipsoids: code -> (name as written, EPSG ellipsoid code, or a published
# definition (a, 1/f) for the two that EPSG does not hold).
ELLIPSOIDS = [
    ("AA", "Airy 1830", "7001"),
    ("AM", "Modified Airy", "7002"),
    ("AN", "Australian National", "7003"),
    ("BN", "Bessel 1841 (Namibia)", "7046"),
    ("BR", "Bessel 1841", "7004"),
    ("CC", "Clarke 1866", "7008"),
    ("CD", "Clarke 1880", "7012"),
    ("EA", "Everest (India 1830)", "7015"),
    ("EB", "Everest (Sabah Sarawak)", "7016"),
    ("EC", "Everest (India 1956)", "7044"),
    ("ED", "Everest (W. Malaysia 1969)", "7056"),
    ("EE", "Everest (W. Malaysia 1948)", "7018"),
    # Everest as used in Pakistan: NIMA TR8350.2, table A1.
    ("EF", "Everest (Pakistan)", (6377309.613, 300.8017)),
    # Modified Fischer 1960: a = 6378155 m, 1/f = 298.3 (NIMA TR8350.2,
    # table A1; also ESRI 107004 in proj.db).
    ("FA", "Modified Fischer 1960", (6378155.0, 298.3)),
    ("HE", "Helmert 1906", "7020"),
    ("HO", "Hough 1960", "7053"),
    ("ID", "Indonesian 1974", "7021"),
    ("IN", "International 1924", "7022"),
    ("KA", "Krassovsky 1940", "7024"),
    ("RF", "GRS 80", "7019"),
    ("SA", "South American 1969", "7050"),
    ("WD", "WGS 72", "7043"),
    ("WE", "WGS 84", "7030"),
    ("WO", "War Office", "7029"),
]

# EPSG ellipsoid -> code of the ellipsoid entry a datum refers to.  The
# Clarke 1880 variants all map to CD: the agencies derived their shifts on
# Clarke 1880 (6378249.145 m, 1/f 293.465) for every one of these datums.
ELLIPSOID_OF_EPSG = {
    "7001": "AA", "7002": "AM", "7003": "AN", "7046": "BN", "7004": "BR",
    "7008": "CC", "7011": "CD", "7012": "CD", "7013": "CD", "7055": "CD",
    "7015": "EA", "7016": "EB", "7044": "EC", "7056": "ED", "7018": "EE",
    "7020": "HE", "7053": "HO", "7021": "ID", "7022": "IN", "7024": "KA",
    "7019": "RF", "7050": "SA", "7043": "WD", "7030": "WE", "7029": "WO",
}

# Transformations whose parameters were derived on another ellipsoid than
# the one EPSG gives the source datum (EPSG flags both: "DMA ellipsoid is
# inconsistent with EPSG ellipsoid").
ELLIPSOID_OVERRIDE = {
    "1247": "EF",  # Kalianpur 1962, Pakistan
    "1156": "EC",  # Kalianpur 1975, India and Nepal
}

# Three-letter stem of the datum code, by EPSG source CRS name.
STEM = {
    "AGD66": "AUA", "AGD84": "AUG", "Accra": "ACC", "Aden 1925": "ADE",
    "Adindan": "ADI", "Afgooye": "AFG", "Ain el Abd": "AIN",
    "American Samoa 1962": "AMA", "Antigua 1943": "AIA", "Arc 1950": "ARF",
    "Arc 1960": "ARS", "Ascension Island 1958": "ASC", "Astro DOS 71": "SHB",
    "Ayabelle Lighthouse": "PHA", "Azores Central 1948": "GRA",
    "Azores Occidental 1939": "FLO", "Azores Oriental 1940": "SAO",
    "Batavia": "BAT", "Bekaa Valley 1920": "BEK", "Bellevue": "IBE",
    "Bermuda 1957": "BER", "Bioko": "BIO", "Bissau": "BID",
    "Bogota 1975": "BOO", "Bukit Rimpah": "BUR", "Camp Area Astro": "CAZ",
    "Campo Inchauspe": "CAI", "Cape": "CAP", "Cape Canaveral": "CAC",
    "Carthage": "CGE", "Chatham Islands 1971": "CHI", "Chua": "CHU",
    "Cocos Islands 1965": "ANO", "Corrego Alegre 1970-72": "COA",
    "Deception Island": "DID", "Diego Garcia 1969": "IST", "ED50": "EUR",
    "ED50(ED77)": "EUT", "ED79": "EUS", "Easter Island 1967": "EAS",
    "Egypt 1907": "OEG", "Fahud": "FAH", "Gambia": "GMB", "Gan 1970": "GAA",
    "Guam 1963": "GUA", "Herat North": "HEN", "Hito XVIII 1963": "HIT",
    "Hjorsey 1955": "HJO", "Hu Tzu Shan 1950": "HTN", "ID74": "IDN",
    "Indian 1954": "INF", "Indian 1960": "ING", "Indian 1975": "INH",
    "Iwo Jima 1945": "IWO", "Johnston Island 1961": "JOH",
    "Kalianpur 1937": "INB", "Kalianpur 1962": "INP", "Kalianpur 1975": "INI",
    "Kandawala": "KAN", "Kertau 1968": "KEA", "Korean 1995": "KGS",
    "Kusaie 1951": "KUS", "Leigon": "LEH", "Liberia 1964": "LIB",
    "Lisbon": "LIS", "Luzon 1911": "LUZ", "M'poraloko": "MPO",
    "MGI 1901": "HER", "Mahe 1971": "MIK", "Marcus Island 1952": "ASQ",
    "Marshall Islands 1960": "ENW", "Massawa": "MAS", "Merchich": "MER",
    "Midway 1961": "MID", "Minna": "MIN", "Monte Mario": "MOD",
    "NAD27": "NAS", "NAD83": "NAR", "NZGD49": "GEO", "Nahrwan 1967": "NAH",
    "Naparima 1955": "NAP", "Naparima 1972": "NAT", "Nord Sahara 1959": "NSD",
    "OSGB36": "OGB", "Observatario": "OBS", "Ocotepeque 1935": "OCO",
    "Old Hawaiian": "OHA", "PN68": "PLN", "PN84": "PNF", "PSAD56": "PRP",
    "Phoenix Islands 1966": "CAO", "Pitcairn 1967": "PIT", "Point 58": "PTB",
    "Pointe Noire": "PTN", "Porto Santo": "POS", "Puerto Rico": "PUR",
    "Pulkovo 1942": "SPK", "Pulkovo 1942(58)": "SPF",
    "Pulkovo 1942(83)": "SPE", "Qatar 1974": "QAT", "Qornoq 1927": "QUO",
    "S-JTSK": "CCD", "SAD69": "SAN", "SIGD61": "LCF", "SIRGAS 1995": "SIR",
    "Santo 1965": "SAE", "Sapper Hill 1943": "SAP", "Schwarzeck": "SCK",
    "Segara": "GSE", "Selvagem Grande": "SGM", "Sierra Leone 1968": "SRL",
    "Solomon 1968": "GIZ", "South Georgia 1968": "ISG",
    "St. Kitts 1955": "SKN", "St. Lucia 1955": "LCA", "TM75": "IRL",
    "Tananarive": "TAN", "Tern Island 1961": "TRN", "Tete": "TET",
    "Timbalai 1948": "TIL", "Tokyo": "TOY", "Tristan 1968": "TDC",
    "Viti Levu 1912": "MVS", "Voirol 1875": "VOI", "Wake Island 1952": "WAK",
    "Yacare": "YAC", "Yoff": "YOF", "Zanderij": "ZAN",
}

# Fixed codes for the best-known solutions (M: the agencies' mean solution
# for a datum used in several countries or regions); the other solutions of
# a datum take the letters A, B, C, ... in EPSG code order.
FIXED_CODE = {
    "1173": "NAS-C",  # NAD27, CONUS
    "1174": "NAS-A",  # NAD27, CONUS east of the Mississippi
    "1175": "NAS-B",  # NAD27, CONUS west of the Mississippi
    "1176": "NAS-D",  # NAD27, Alaska
    "1133": "EUR-M", "1113": "ARF-M", "1201": "PRP-M", "1864": "SAN-M",
    "1195": "OGB-M",  # OSGB36, Great Britain
    "1230": "TOY-M",  # Tokyo, Japan and Korea
}

# Seven-parameter datums: (code, EPSG transformation code, name).
SEVEN_PARAM = [
    ("OGB-7", "1314", "OSGB 1936, Great Britain"),
    ("IRL-7", "1954", "Ireland 1975 (TM75)"),
    ("DHD-7", "1777", "DHDN, West Germany"),
    ("RD-7", "15934", "Amersfoort, Netherlands"),
    ("BEL-7", "15929", "Belge 1972, Belgium"),
    ("LUX-7", "1643", "Luxembourg 1930 (LUREF)"),
    ("CH-7", "1753", "CH1903, Switzerland"),
    ("MGI-7", "1618", "MGI, Austria"),
    ("CCD-7", "1623", "S-JTSK, Czech Republic"),
    ("RT9-7", "1896", "RT90, Sweden"),
    ("KKJ-7", "10099", "KKJ, Finland"),
    ("EUN-7", "1612", "ED50, Norway north of 62N"),
    ("EUS-7", "1613", "ED50, Norway south of 62N"),
    ("EUD-7", "1627", "ED50, Denmark"),
    ("LIS-7", "1988", "Lisbon, Portugal"),
    ("MOD-7", "1660", "Monte Mario, mainland Italy"),
    ("SPK-7", "5044", "Pulkovo 1942, Russia"),
    ("SPP-7", "1645", "Pulkovo 1942(58), Poland"),
    ("HKD-7", "1825", "Hong Kong 1980"),
    ("GEO-7", "1564", "NZGD49, New Zealand"),
    ("AUA-7", "15980", "AGD66, Australia"),
    ("AUG-7", "1669", "AGD84, Australia"),
]

AGENCY_VERSIONS = ("DMA-%", "NIMA-%", "NGA-%")
UNKNOWN_ACCURACY = 999.0

# Agency transformations left out although current in EPSG.
EXCLUDED = {
    "1192",  # Naparima 1972, Tobago: EPSG warns of a blunder in tX; 1307 covers Tobago
}


# Helmert transformations with the name of their source CRS and the EPSG
# ellipsoid of its datum.
TRANSFORMATIONS = (
    "SELECT h.*, c.name AS crs_name, d.ellipsoid_code AS ellipsoid_code "
    "FROM helmert_transformation_table h "
    "JOIN geodetic_crs c ON c.auth_name = h.source_crs_auth_name AND c.code = h.source_crs_code "
    "JOIN geodetic_datum d ON d.auth_name = c.datum_auth_name AND d.code = c.datum_code ")


def connect(path):
    db = sqlite3.connect(path)
    # EPSG codes come back as integers; the tables here key them as text.
    db.row_factory = lambda cursor, row: {
        column[0]: str(value) if column[0].endswith("code") and value is not None else value
        for column, value in zip(cursor.description, row)}
    return db


def unit_factor(db, code):
    row = db.execute("SELECT conv_factor FROM unit_of_measure WHERE auth_name = 'EPSG' AND code = ?",
                     (code,)).fetchone()
    return row["conv_factor"]


def ellipsoid_values(db, source):
    """(a in metres, 1/f) of an EPSG ellipsoid or a published definition."""
    if isinstance(source, tuple):
        return source
    row = db.execute("SELECT * FROM ellipsoid WHERE auth_name = 'EPSG' AND code = ?",
                     (source,)).fetchone()
    factor = unit_factor(db, row["uom_code"])
    # To the millimetre the file holds: Bessel (Namibia) is defined in German
    # legal metres, 6377397.155 of them = 6377483.865 m.
    a = round(row["semi_major_axis"] * factor, 3)
    if row["inv_flattening"] is not None:
        return a, row["inv_flattening"]
    b = row["semi_minor_axis"] * factor
    return a, a / (a - b)


def extent_of(db, code):
    """Union of the EPSG extents of a transformation, degrees
    (south, north, west, east); east > 180 where the area crosses 180."""
    rows = db.execute(
        "SELECT e.* FROM usage u JOIN extent e ON e.auth_name = u.extent_auth_name "
        "AND e.code = u.extent_code WHERE u.object_table_name = 'helmert_transformation' "
        "AND u.object_auth_name = 'EPSG' AND u.object_code = ?", (code,)).fetchall()
    boxes = []
    for r in rows:
        west, east = r["west_lon"], r["east_lon"]
        if east < west:
            east += 360.0
        boxes.append((r["south_lat"], r["north_lat"], west, east))
    return (min(b[0] for b in boxes), max(b[1] for b in boxes),
            min(b[2] for b in boxes), max(b[3] for b in boxes))


NUMBER = r"(\d+(?:\.\d+)?)"
PER_AXIS = [
    # "Accuracy 5m, 5m and 6m in X, Y and Z axes"
    (re.compile(r"accuracy\s*(?:\+/-\s*)?" + NUMBER + r"\s*m,\s*" + NUMBER + r"\s*m\s+and\s+" +
                NUMBER + r"\s*m\s+in\s+X,\s*Y\s+and\s+Z", re.I), (1, 2, 3)),
    # "Accuracy +/- 25m in X axis, +/- 20m in Y and Z axes"
    (re.compile(r"accuracy\s*(?:\+/-\s*)?" + NUMBER + r"\s*m\s+in\s+X\s+axis,\s*(?:\+/-\s*)?" +
                NUMBER + r"\s*m\s+in\s+Y\s+and\s+Z", re.I), (1, 2, 2)),
    # "Accuracy 25m in each axis", "uncertainty is 25m in each axis",
    # "Accuracy 3m each axis", "Accuracy 10m in each of X, Y and Z axes"
    (re.compile(r"(?:accuracy|uncertainty)\s*(?:is\s*)?(?:\+/-\s*)?" + NUMBER +
                r"\s*m\s+(?:in\s+)?each", re.I), (1, 1, 1)),
]


def standard_errors(remarks, accuracy):
    """(sigma x, y, z, rule) from the remarks, else from the accuracy."""
    for pattern, groups in PER_AXIS:
        m = pattern.search(remarks or "")
        if m:
            return tuple(float(m.group(g)) for g in groups) + ("remarks",)
    if accuracy is None or accuracy >= UNKNOWN_ACCURACY or accuracy <= 0:
        return (-1.0, -1.0, -1.0, "unknown")
    s = round(accuracy / math.sqrt(3.0), 1)
    return (s, s, s, "accuracy/sqrt3")


def replaced_codes(remarks):
    """EPSG codes named in a "Replaced by ..." sentence of the remarks."""
    codes = set()
    for m in re.finditer(r"Replaced by ([^.]*)", remarks or ""):
        codes.update(re.findall(r"\b(\d{4,5})\b", m.group(1)))
    return codes


def shorten(text, width):
    """Cuts text at a word boundary to at most width characters."""
    if len(text) <= width:
        return text
    cut = text[:width + 1].rsplit(" ", 1)[0]
    return cut.rstrip(" -,;(")


# Shorter forms for words of EPSG area names, so that names fit 32 characters.
ABBREVIATIONS = [
    ("\u00b0", ""), (" east of ", " E of "), (" west of ", " W of "), (" north of ", " N of "),
    (" south of ", " S of "), ("Mississippi River", "Mississippi"),
    ("Korea, Republic of (South Korea)", "South Korea"), ("Islands", "Is."), ("Island", "I."),
    ("(Republic and Ulster)", ""), (" and ", " & "),
]


def region_of(extent_name):
    name = re.sub(r"\s*-\s*(onshore|mainland)(\s+and\s+nearshore|\s+onshore)?\b", "", extent_name)
    name = re.sub(r"\s*\((DMA|by country|DMA tfm)[^)]*\)", "", name)
    # "Africa - Kenya and Tanzania" -> "Kenya and Tanzania"
    name = re.sub(r"^(Africa|Asia|Europe|South America|North America|Central America|Pacific|"
                  r"Caribbean) - (?=[A-Z])", "", name)
    name = name.replace(" - ", " ")
    for long_form, short_form in ABBREVIATIONS:
        name = name.replace(long_form, short_form)
    return " ".join(name.split())


# Names where the rule below gives a poor result.
NAME_OVERRIDE = {
    "1893": "Puerto Rico & Virgin Islands", "15809": "Johnston Island 1961",
    "15819": "Pitcairn 1967", "15750": "St. Kitts 1955, St Kitts & Nevis",
    "6897": "St. Lucia 1955", "1174": "NAD27, CONUS E of Mississippi",
    "1175": "NAD27, CONUS W of Mississippi", "1173": "NAD27, CONUS",
    "1188": "NAD83, Canada, CONUS & Alaska", "1581": "SIRGAS 1995, South America",
    "1201": "PSAD56, mean", "1113": "Arc 1950, mean", "1864": "SAD69, mean",
    "1133": "ED50, mean", "1195": "OSGB36, Great Britain & Man",
    "1135": "ED50, Middle East", "3962": "MGI 1901, former Yugoslavia",
    "15822": "Marshall Islands 1960", "15796": "Iwo Jima 1945",
    "1230": "Tokyo, mean (Japan & Korea)", "1577": "American Samoa 1962",
    "15794": "Cocos Islands 1965", "15806": "Easter Island 1967",
    "15798": "Astro DOS 71, St Helena", "15816": "Tristan 1968, Tristan da Cunha",
}


def datum_name(crs_name, extent_name):
    """"<datum>, <area>", leaving out the words of the area that repeat the
    datum's name or the word before them."""
    words = []
    for word in region_of(extent_name).split():
        if word in crs_name.split() or (words and word == words[-1]):
            continue
        if not words and word in ("I.", "Is."):
            continue
        words.append(word)
    name = crs_name + ", " + " ".join(words) if words else crs_name
    return shorten(name, 32).replace('"', "'")


def three_param_rows(db):
    clause = " OR ".join("h.operation_version LIKE ?" for _ in AGENCY_VERSIONS)
    rows = db.execute(
        TRANSFORMATIONS + "WHERE h.auth_name = 'EPSG' AND h.target_crs_auth_name = 'EPSG' AND h.target_crs_code = ? "
        "AND h.deprecated = 0 AND h.method_code = '9603' AND h.translation_uom_code = '9001' "
        "AND (" + clause + ") ORDER BY c.name, CAST(h.code AS INTEGER)",
        (WGS84_CRS,) + AGENCY_VERSIONS).fetchall()
    selected = {r["code"] for r in rows}
    keep = [r for r in rows
            if r["code"] not in EXCLUDED and not (replaced_codes(r["description"]) & selected)]
    return keep


def assign_codes(rows):
    """Datum code per transformation code: fixed codes first, then stem and
    a letter in EPSG code order, or the bare stem for a datum's only row."""
    by_stem = {}
    for r in rows:
        by_stem.setdefault(STEM[r["crs_name"]], []).append(r["code"])
    codes = {}
    for stem, members in by_stem.items():
        taken = {FIXED_CODE[c] for c in members if c in FIXED_CODE}
        if len(members) == 1 and not taken:
            codes[members[0]] = stem
            continue
        letters = (ch for ch in "ABCDEFGHIJKLNOPQRSTUVWXYZ" if stem + "-" + ch not in taken)
        for c in sorted(members, key=int):
            codes[c] = FIXED_CODE.get(c) or stem + "-" + next(letters)
    return codes


def number(value, width):
    """A number as the engine's rewrite writes it: "%<width>.0f" when whole,
    else the shortest text that reads back to the same double."""
    value = value + 0.0  # no "-0"
    if abs(value - round(value)) <= 1e-9:
        return "%*.0f" % (width, round(value) + 0.0)
    return "%*s" % (width, repr(value))


def three_param_line(code, name, ellipsoid, dx, sx, dy, sy, dz, sz, south, north, west, east):
    return ("%-6s  %-33s%-2s " % (code, '"' + name + '"', ellipsoid) +
            " ".join([number(dx, 4), number(sx, 4), number(dy, 4), number(sy, 4), number(dz, 5),
                      number(sz, 4), number(south, 4), number(north, 4), number(west, 4),
                      number(east, 4)]) + " \n")


def write_ellipsoids(db, path):
    with open(path, "w") as out:
        for code, name, source in ELLIPSOIDS:
            a, rf = ellipsoid_values(db, source)
            b = a * (1.0 - 1.0 / rf)
            out.write("%-29s  %-2s %11.3f %12.4f %13.9f \n" % (name, code, a, b, rf))


def write_three_param(db, path, sources):
    rows = three_param_rows(db)
    codes = assign_codes(rows)
    known = {code for code, _, _ in ELLIPSOIDS}
    lines = []
    for r in sorted(rows, key=lambda r: (codes[r["code"]].split("-")[0], codes[r["code"]])):
        ellipsoid = ELLIPSOID_OVERRIDE.get(r["code"]) or ELLIPSOID_OF_EPSG[r["ellipsoid_code"]]
        assert ellipsoid in known, ellipsoid
        sx, sy, sz, rule = standard_errors(r["description"], r["accuracy"])
        south, north, west, east = extent_of(db, r["code"])
        extent_name = extent_name_of(db, r["code"])
        code = codes[r["code"]]
        name = NAME_OVERRIDE.get(r["code"]) or datum_name(r["crs_name"], extent_name)
        lines.append(three_param_line(code, name, ellipsoid, r["tx"], sx, r["ty"], sy, r["tz"], sz,
                                      south, north, west, east))
        sources.append((code, "3", "EPSG:" + r["code"], r["name"], r["operation_version"], rule,
                        extent_name))
    assert len(lines) <= 250
    assert len(set(codes.values())) == len(codes)
    with open(path, "w") as out:
        out.writelines(lines)
    return len(lines)


def write_seven_param(db, path, sources):
    lines = []
    for code, epsg, name in SEVEN_PARAM:
        r = db.execute(
            TRANSFORMATIONS + "WHERE h.auth_name = 'EPSG' AND h.code = ?", (epsg,)).fetchone()
        assert r["target_crs_code"] == WGS84_CRS and r["deprecated"] == 0, epsg
        assert r["method_code"] in ("9606", "9607"), epsg
        assert r["translation_uom_code"] == "9001", epsg
        sign = -1.0 if r["method_code"] == "9606" else 1.0
        to_arcsec = unit_factor(db, r["rotation_uom_code"]) / unit_factor(db, "9104")
        rotations = [sign * r[axis] * to_arcsec for axis in ("rx", "ry", "rz")]
        scale = r["scale_difference"] * unit_factor(db, r["scale_difference_uom_code"])
        ellipsoid = ELLIPSOID_OF_EPSG[r["ellipsoid_code"]]
        assert len(code) <= 6 and len(name) <= 32 and '"' not in name
        fields = [r["tx"], r["ty"], r["tz"]] + rotations
        lines.append("%-6s %-34s %-2s " % (code, '"' + name + '"', ellipsoid) +
                     " ".join("%.12g" % (v + 0.0) for v in fields) + " %.12g\n" % scale)
        sources.append((code, "7", "EPSG:" + epsg, r["name"], r["operation_version"],
                        "method " + r["method_code"], extent_name_of(db, epsg)))
    assert len(lines) <= 25
    with open(path, "w") as out:
        out.writelines(lines)
    return len(lines)


def extent_name_of(db, code):
    return db.execute(
        "SELECT e.name FROM usage u JOIN extent e ON e.auth_name = u.extent_auth_name AND "
        "e.code = u.extent_code WHERE u.object_table_name = 'helmert_transformation' AND "
        "u.object_code = ? AND u.object_auth_name = 'EPSG'", (code,)).fetchone()["name"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--proj-db", default="/usr/share/proj/proj.db")
    parser.add_argument("--out", default=os.path.join(ROOT, "data"))
    parser.add_argument("--sources", default=os.path.join(HERE, "sources.tsv"))
    parser.add_argument("--names", default=os.path.join(ROOT, "tools", "graticule", "datum_names.inc"))
    args = parser.parse_args()
    db = connect(args.proj_db)
    sources = []
    write_ellipsoids(db, os.path.join(args.out, "ellips.dat"))
    n7 = write_seven_param(db, os.path.join(args.out, "7_param.dat"), sources)
    n3 = write_three_param(db, os.path.join(args.out, "3_param.dat"), sources)
    with open(args.sources, "w") as out:
        out.write("code\tfile\tsource\tEPSG name\toperation version\tstandard errors\tarea of use\n")
        for row in sources:
            out.write("\t".join(row) + "\n")
    print("%d ellipsoids, %d seven-parameter and %d three-parameter datums" %
          (len(ELLIPSOIDS), n7, n3), file=sys.stderr)
    # Imported here: it imports this module for the EPSG reader.
    sys.dont_write_bytecode = True  # no __pycache__ in the source tree
    import generate_datum_names
    generate_datum_names.write(db, args.sources, args.names)


if __name__ == "__main__":
    main()
