#!/usr/bin/env python3
"""Measures how far each coordinate system of Graticule, its datum shifts and
its geoid heights lie from the exact mathematics, against PROJ (pyproj) and
GeographicLib's tools, and writes docs/accuracy.md with its figures.

    PYTHONPATH=build/python /usr/bin/python3 bench/accuracy.py
    PYTHONPATH=build/python /usr/bin/python3 bench/accuracy.py --quick --output /tmp/accuracy

The page is bench/accuracy.md.in with every figure of it measured here: its
${name} fields are filled in and the plots drawn (PNG, beside the page).
Points are drawn from a fixed seed, so a rerun on the same engine and peers
writes the same page. --quick measures a few points of each kind, to check
that the script runs; its page is not for reading.
"""

import argparse
import dataclasses
import math
import os
import pathlib
import shlex
import string
import subprocess
import sys

import numpy as np

ROOT = pathlib.Path(__file__).resolve().parent.parent

try:
    import graticule
except ImportError:
    # A CMake build tree's package, when none is on the path.
    sys.path.insert(0, str(ROOT / "build" / "python"))
    import graticule

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (after the backend is chosen)
import mpmath  # noqa: E402
import pyproj  # noqa: E402

WGS84 = (6378137.0, 1 / 298.257223563)
AIRY = (6377563.396, 1 / 299.3249646)
INTERNATIONAL = (6378388.0, 1 / 297.0)


def authalic_radius(a, f):
    """The radius of the sphere the "(S)" projections use, by the engine's
    series (PROJ's +R_A is the same series)."""
    e2 = 2 * f - f * f
    return a * (1 - e2 / 6 - 17 * e2 ** 2 / 360 - 67 * e2 ** 3 / 3024)


RA = authalic_radius(*WGS84)


# Measures of distance -------------------------------------------------------

def wrap(degrees):
    return (np.asarray(degrees) + 180.0) % 360.0 - 180.0


def ground(lat1, lon1, lat2, lon2, ellipsoid=WGS84):
    """Metres between two nearby points on the ellipsoid (by the local radii,
    exact to far better than the errors measured here)."""
    a, f = ellipsoid
    e2 = 2 * f - f * f
    phi = np.radians((np.asarray(lat1) + lat2) / 2)
    w = np.sqrt(1 - e2 * np.sin(phi) ** 2)
    north = a * (1 - e2) / w ** 3 * np.radians(np.asarray(lat2) - lat1)
    east = a / w * np.cos(phi) * np.radians(wrap(np.asarray(lon2) - lon1))
    return np.hypot(north, east)


def largest(values):
    """The largest finite value (0 for none)."""
    values = np.asarray(values, dtype=float)
    values = values[np.isfinite(values)]
    return float(values.max()) if values.size else 0.0


def failed(latitudes, *arrays):
    """The latitudes of the points with a result of the engine that is not
    a number (refused); the largest errors leave them out."""
    bad = np.zeros(np.shape(latitudes), bool)
    for array in arrays:
        bad |= ~np.isfinite(array)
    return np.asarray(latitudes)[bad]


def length(metres):
    """A length for the page, to two significant digits in a fitting unit."""
    if metres == 0:
        return "0"
    if metres < 1e-9:
        return "< 1 nm"
    for unit, size in (("km", 1e3), ("m", 1.0), ("mm", 1e-3), ("µm", 1e-6), ("nm", 1e-9)):
        if metres >= size:
            break
    value = metres / size
    if value >= 100:
        return f"{value:.0f} {unit}"
    return f"{float(f'{value:.2g}'):g} {unit}"


# Sampling -------------------------------------------------------------------

@dataclasses.dataclass
class Region:
    """Latitudes and longitudes to sample, optionally only within an angle
    of a centre point."""
    latitudes: tuple
    longitudes: tuple
    centre: tuple = None        # (latitude, longitude) of an azimuthal centre
    within: float = None        # degrees of arc from it

    def points(self, rng, count):
        """Random points uniform by area, with a grid over the region's
        edges and inside (where errors tend to peak)."""
        s0, s1 = np.sin(np.radians(self.latitudes))
        lat = np.degrees(np.arcsin(rng.uniform(s0, s1, count)))
        lon = rng.uniform(*self.longitudes, count)
        side = max(5, int(math.sqrt(count) / 2))
        grid_lat, grid_lon = np.meshgrid(np.linspace(*self.latitudes, side),
                                         np.linspace(*self.longitudes, side))
        lat = np.concatenate([lat, grid_lat.ravel()])
        lon = wrap(np.concatenate([lon, grid_lon.ravel()]))
        if self.within is not None:
            keep = arc(self.centre, lat, lon) <= self.within
            lat, lon = lat[keep], lon[keep]
        return lat, lon


def arc(centre, lat, lon):
    """Degrees of arc on the sphere from centre to each point."""
    phi0, lam0 = np.radians(centre)
    phi, lam = np.radians(lat), np.radians(lon)
    cosine = np.sin(phi0) * np.sin(phi) + np.cos(phi0) * np.cos(phi) * np.cos(lam - lam0)
    return np.degrees(np.arccos(np.clip(cosine, -1, 1)))


# Peers ----------------------------------------------------------------------

def geographiclib(arguments, columns, outputs):
    """Runs one of GeographicLib's tools on rows of numbers; returns its
    first `outputs` columns as float arrays (NaN where it gave none)."""
    # Positional notation: the tools read "1e-17" as 1 degree east.
    rows = "\n".join(" ".join(np.format_float_positional(v, trim="-") for v in row)
                     for row in zip(*columns))
    done = subprocess.run(arguments, input=rows + "\n", capture_output=True, text=True,
                          check=True)
    values = []
    for line in done.stdout.splitlines():
        fields = line.split()
        try:
            values.append([float(v) for v in fields[:outputs]])
        except ValueError:
            values.append([math.nan] * outputs)
    return tuple(np.array(column) for column in zip(*values))


def geographiclib_text(arguments, lines):
    done = subprocess.run(arguments, input="\n".join(lines) + "\n", capture_output=True,
                          text=True, check=True)
    return done.stdout.splitlines()


def geographiclib_version():
    done = subprocess.run(["GeoConvert", "--version"], capture_output=True, text=True)
    return done.stdout.split()[-1] if done.returncode == 0 else "unknown"


def proj_forward(definition):
    """A PROJ projection as a function of (latitude, longitude) in degrees."""
    projection = pyproj.Proj(definition)

    def forward(lat, lon):
        x, y = projection(lon, lat)
        return np.asarray(x, float), np.asarray(y, float)
    return forward


def pipeline(*steps):
    """A PROJ pipeline from (longitude, latitude[, height]) in degrees."""
    text = " ".join(["+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad",
                     *("+step " + step for step in steps)])
    return pyproj.Transformer.from_pipeline(text)


TO_DEGREES = "+proj=unitconvert +xy_in=rad +xy_out=deg"


def tm_exact(k0, meridian, ellipsoid=WGS84):
    """GeographicLib's exact Transverse Mercator (easting from the central
    meridian, northing from the equator)."""
    def forward(lat, lon):
        return geographiclib(["TransverseMercatorProj", "-t", "-k", repr(k0),
                              "-l", repr(meridian), "-e", repr(ellipsoid[0]),
                              repr(ellipsoid[1]), "-p", "10"], (lat, lon), 2)
    return forward


# Engine ---------------------------------------------------------------------

def engine_forward(system, lat, lon):
    """Geodetic points to the system, on the system's datum."""
    geodetic = graticule.System("geodetic", datum=system.datum)
    return graticule.Transformer(geodetic, system).transform(lat, lon)


def engine_inverse(system, coordinates):
    geodetic = graticule.System("geodetic", datum=system.datum)
    return graticule.Transformer(system, geodetic).transform(*coordinates)


# The systems ----------------------------------------------------------------

@dataclasses.dataclass
class Measure:
    """One line of the systems' table."""
    system: str
    method: str
    reference: str
    domain: str
    forward: float          # largest error of the engine's forward, metres
    inverse: float          # largest error of its inverse, metres on the ground
    points: int
    refused: np.ndarray = None  # latitudes of the points it refused one way or the other
    forward_label: str = None
    inverse_label: str = None


@dataclasses.dataclass
class Projection:
    """A projected system measured against a peer's forward: the forward
    error is the distance on the grid between the engine's easting and
    northing and the peer's; the inverse error the distance on the ground
    from the point to where the engine's inverse takes the peer's easting
    and northing."""
    system: object
    method: str
    reference: str
    peer: object
    region: Region
    domain: str
    ellipsoid: tuple = WGS84
    share: float = 1.0      # of the points, for a slow peer

    def measure(self, rng, count):
        lat, lon = self.region.points(rng, max(1, int(count * self.share)))
        e, n = engine_forward(self.system, lat, lon)
        pe, pn = self.peer(lat, lon)
        ok = np.isfinite(pe) & np.isfinite(pn)
        back_lat, back_lon = engine_inverse(self.system, (pe[ok], pn[ok]))
        refused = failed(lat[ok], e[ok], n[ok], back_lat, back_lon)
        return Measure(self.system.name, self.method, self.reference, self.domain,
                       largest(np.hypot(e - pe, n - pn)[ok]),
                       largest(ground(lat[ok], lon[ok], back_lat, back_lon, self.ellipsoid)),
                       int(np.count_nonzero(ok)), refused)


def sphere(projection, more=""):
    return f"+proj={projection} +R={RA!r} {more}".strip()


WORLD = Region((-89.5, 89.5), (-179.5, 179.5))
SPHERE_NOTE = "the Ra sphere, latitude taken as spherical"


def tcea_exact(k0, meridian):
    """The ellipsoidal transverse cylindrical equal-area projection (the
    transverse rotation of the authalic latitude, the meridian distance of
    its geodetic latitude) with every function of latitude exact: authalic
    latitudes both ways from PROJ's cea, the rotation by PROJ's tcea of the
    unit sphere, meridian distances from GeographicLib's exact Transverse
    Mercator on its central meridian."""
    a, f = WGS84
    e2 = 2 * f - f * f
    cea = pyproj.Proj(f"+proj=cea +a={a!r} +rf={1 / f!r}")
    _, qp_half = cea(0.0, 90.0)

    def forward(lat, lon):
        _, y = cea(np.zeros_like(lat), lat)
        beta = np.degrees(np.arcsin(np.clip(y / qp_half, -1, 1)))
        # tcea of the unit sphere gives beta_c as its northing over k0.
        rotation = pyproj.Proj(f"+proj=tcea +R=1 +lon_0={meridian!r} +k_0={k0!r}")
        _, y1 = rotation(lon, beta)
        beta_c = np.degrees(y1 / k0)
        _, phi_c = cea(np.zeros_like(beta_c), qp_half * np.sin(np.radians(beta_c)), inverse=True)
        _, meridian_distance = tm_exact(1.0, 0.0)(phi_c, np.zeros_like(phi_c))
        dlam = np.radians(wrap(lon - meridian))
        b, bc, pc = np.radians(beta), np.radians(beta_c), np.radians(phi_c)
        easting = (a * np.cos(b) * np.cos(pc) * np.sin(dlam)
                   / (k0 * np.cos(bc) * np.sqrt(1 - e2 * np.sin(pc) ** 2)))
        return easting, k0 * meridian_distance
    return forward


def van_der_grinten_exact(lat, lon):
    """Van der Grinten's closed form on the Ra sphere in 60-digit arithmetic:
    PROJ's vandg subtracts nearly equal terms next to the central meridian
    and the equator and loses metres there."""
    mp = mpmath.mp
    mp.dps = 60
    pi, radius = mp.pi, mp.mpf(RA)
    eastings, northings = [], []
    for phi_degrees, lam_degrees in zip(lat, wrap(lon)):
        phi, lam = mp.radians(mp.mpf(float(phi_degrees))), mp.radians(mp.mpf(float(lam_degrees)))
        theta = mp.asin(min(abs(2 * phi / pi), mp.mpf(1)))
        if phi == 0:
            x, y = radius * lam, mp.mpf(0)
        elif lam == 0 or theta == pi / 2:
            x, y = mp.mpf(0), pi * radius * mp.tan(theta / 2)
        else:
            a = abs(pi / lam - lam / pi) / 2
            g = mp.cos(theta) / (mp.sin(theta) + mp.cos(theta) - 1)
            p = g * (2 / mp.sin(theta) - 1)
            q = a * a + g
            p2a2 = p * p + a * a
            x = pi * radius * (a * (g - p * p) + mp.sqrt(a * a * (g - p * p) ** 2
                                                          - p2a2 * (g * g - p * p))) / p2a2
            y = pi * radius * (p * q - a * mp.sqrt((a * a + 1) * p2a2 - q * q)) / p2a2
        eastings.append(float(mp.sign(lam) * abs(x)))
        northings.append(float(mp.sign(phi) * abs(y)))
    return np.array(eastings), np.array(northings)


def projections():
    """The projected systems with a peer's forward, their parameters (the
    converter's names, degrees), the peer's and the region measured."""
    g = graticule.System
    wgs = "+ellps=WGS84"
    return [
        Projection(g("albers", origin_latitude=45, central_meridian=0, std_parallel_1=40,
                     std_parallel_2=50),
                   "closed form; inverse: Newton steps on q, an authalic series by the poles",
                   "PROJ aea", proj_forward(f"+proj=aea +lat_0=45 +lat_1=40 +lat_2=50 {wgs}"),
                   WORLD, "the globe"),
        Projection(g("azimuthal-equidistant", origin_latitude=40, central_meridian=0),
                   f"closed form on {SPHERE_NOTE}", "PROJ aeqd +R=Ra",
                   proj_forward(sphere("aeqd", "+lat_0=40")),
                   Region((-90, 90), (-180, 180), (40, 0), 179), "within 179° of the centre"),
        Projection(g("bonne", origin_latitude=45, central_meridian=0),
                   "meridian distance by a series in e²; inverse: footpoint series",
                   "PROJ bonne", proj_forward(f"+proj=bonne +lat_1=45 {wgs}"),
                   WORLD, "the globe"),
        Projection(g("cassini", origin_latitude=0, central_meridian=0),
                   "series in the longitude difference (warns beyond 4°)",
                   "GeographicLib GeodesicProj -c (exact)",
                   lambda lat, lon: geographiclib(["GeodesicProj", "-c", "0", "0", "-p", "10"],
                                                  (lat, lon), 2),
                   Region((-89, 89), (-4, 4)), "within 4° of the central meridian"),
        Projection(g("cylindrical-equal-area", origin_latitude=30, central_meridian=0),
                   "closed form; inverse: authalic series", "PROJ cea",
                   proj_forward(f"+proj=cea +lat_ts=30 {wgs}"), WORLD, "the globe"),
        Projection(g("eckert4"), f"Newton steps on {SPHERE_NOTE}; constants to 7 decimals",
                   "PROJ eck4 +R=Ra", proj_forward(sphere("eck4")), WORLD, "the globe"),
        Projection(g("eckert6"), f"Newton steps on {SPHERE_NOTE}", "PROJ eck6 +R=Ra",
                   proj_forward(sphere("eck6")), WORLD, "the globe"),
        Projection(g("equidistant-cylindrical", std_parallel=30),
                   f"closed form on {SPHERE_NOTE}", "PROJ eqc +R=Ra",
                   proj_forward(sphere("eqc", "+lat_ts=30")), WORLD, "the globe"),
        Projection(g("gnomonic", origin_latitude=40, central_meridian=0),
                   f"closed form on {SPHERE_NOTE}", "PROJ gnom +R=Ra",
                   proj_forward(sphere("gnom", "+lat_0=40")),
                   Region((-90, 90), (-180, 180), (40, 0), 70), "within 70° of the centre"),
        Projection(g("lcc", origin_latitude=45, central_meridian=0, std_parallel_1=40,
                     std_parallel_2=50),
                   "closed form; inverse: iteration for the latitude", "PROJ lcc",
                   proj_forward(f"+proj=lcc +lat_0=45 +lat_1=40 +lat_2=50 {wgs}"),
                   Region((-60, 89.5), (-179.5, 179.5)), "60° S to 89.5° N"),
        Projection(g("mercator", origin_latitude=0, central_meridian=0),
                   "closed form; inverse: a series in e² from the conformal latitude",
                   "PROJ merc", proj_forward(f"+proj=merc {wgs}"),
                   Region((-89.5, 89.5), (-179.5, 179.5)), "to 89.5° N and S"),
        Projection(g("miller"), f"closed form on {SPHERE_NOTE}", "PROJ mill +R=Ra",
                   proj_forward(sphere("mill")), WORLD, "the globe"),
        Projection(g("mollweide"), f"Newton steps on {SPHERE_NOTE}", "PROJ moll +R=Ra",
                   proj_forward(sphere("moll")), WORLD, "the globe"),
        Projection(g("neys", origin_latitude=80, central_meridian=0, std_parallel_1=71),
                   "Lambert Conformal Conic on 71° and 89°59′59″", "PROJ lcc",
                   proj_forward(f"+proj=lcc +lat_0=80 +lat_1=71 +lat_2={89 + 3599 / 3600!r} "
                                f"{wgs}"),
                   Region((0, 89.9), (-179.5, 179.5)), "the northern hemisphere"),
        Projection(g("nzmg", datum="GEO"), "complex polynomials; inverse: two Newton steps",
                   "PROJ nzmg", proj_forward("+proj=nzmg +ellps=intl"),
                   Region((-48.5, -33.5), (165.5, 179.999)), "its limits, 48.5° S to 33.5° S, "
                   "165.5° E to 180°", ellipsoid=INTERNATIONAL),
        Projection(g("oblique-mercator", origin_latitude=45, latitude_1=40, longitude_1=-5,
                     latitude_2=50, longitude_2=5, scale_factor=1),
                   "closed form (two-point Hotine); inverse: latitude iteration",
                   "PROJ omerc",
                   proj_forward(f"+proj=omerc +lat_0=45 +lat_1=40 +lon_1=-5 +lat_2=50 +lon_2=5 "
                                f"+k_0=1 {wgs}"),
                   Region((-80, 80), (-60, 60)), "80° S to 80° N within 60° of the midpoint "
                   "meridian"),
        Projection(g("orthographic", origin_latitude=40, central_meridian=0),
                   f"closed form on {SPHERE_NOTE}", "PROJ ortho +R=Ra",
                   proj_forward(sphere("ortho", "+lat_0=40")),
                   Region((-90, 90), (-180, 180), (40, 0), 89), "within 89° of the centre"),
        Projection(g("polar-stereographic", latitude_of_true_scale=71,
                     longitude_down_from_pole=0),
                   "closed form; inverse: latitude iteration", "PROJ stere",
                   proj_forward(f"+proj=stere +lat_0=90 +lat_ts=71 {wgs}"),
                   Region((0.5, 90), (-180, 180)), "the northern hemisphere"),
        Projection(g("polyconic", origin_latitude=0, central_meridian=0),
                   "meridian distance by a series in e²; inverse: damped Newton steps",
                   "PROJ poly", proj_forward(f"+proj=poly {wgs}"),
                   Region((-89.5, 89.5), (-90, 90)), "within 90° of the central meridian"),
        Projection(g("sinusoidal"), "meridian distance by a series in e²; inverse: footpoint "
                   "series", "PROJ sinu", proj_forward(f"+proj=sinu {wgs}"), WORLD,
                   "the globe"),
        Projection(g("stereographic", origin_latitude=40, central_meridian=0),
                   f"closed form on {SPHERE_NOTE}", "PROJ stere +R=Ra",
                   proj_forward(sphere("stere", "+lat_0=40")),
                   Region((-90, 90), (-180, 180), (40, 0), 150), "within 150° of the centre"),
        Projection(g("transverse-cylindrical-equal-area", origin_latitude=0, central_meridian=0,
                     scale_factor=1),
                   "series for the authalic latitude and meridian distance",
                   "PROJ cea and tcea, GeographicLib (exact functions of latitude)",
                   tcea_exact(1.0, 0.0), Region((-89, 89), (-89, 89)),
                   "within 89° of the central meridian"),
        Projection(g("van-der-grinten"), f"closed form; inverse: a cubic, on {SPHERE_NOTE}",
                   "the closed form in 60 digits (mpmath)", van_der_grinten_exact, WORLD,
                   "the globe", share=0.1),
    ]


# Frames, grids and strings --------------------------------------------------

def measure_geodetic(rng, count):
    """Heights above the geoid against PROJ's vgridshift on the same EGM96
    15' grid: both interpolate bilinearly."""
    lat, lon = Region((-90, 90), (-180, 180)).points(rng, count)
    height = rng.uniform(-100, 9000, lat.size)
    to_msl = graticule.Transformer("geodetic", graticule.System("geodetic", height="geoid"))
    _, _, msl = to_msl.transform(lat, lon, height)
    peer = pipeline("+proj=vgridshift +grids=egm96_15.gtx +multiplier=-1", TO_DEGREES)
    _, _, peer_msl = peer.transform(lon, lat, height)
    back = graticule.Transformer(graticule.System("geodetic", height="geoid"), "geodetic")
    _, _, back_height = back.transform(lat, lon, peer_msl)
    return Measure("geodetic", "no change of position; heights above the geoid by bilinear "
                   "interpolation in the EGM96 15′ grid", "PROJ vgridshift, egm96_15.gtx",
                   "the globe, heights −100 m to 9 km", largest(np.abs(msl - peer_msl)),
                   largest(np.abs(back_height - height)), lat.size, failed(lat, msl, back_height),
                   forward_label="height above the geoid",
                   inverse_label="ellipsoidal height back")


def measure_geocentric(rng, count):
    lat, lon = Region((-90, 90), (-180, 180)).points(rng, count)
    height = rng.uniform(-5000, 10000, lat.size)
    x, y, z = pipeline("+proj=cart +ellps=WGS84").transform(lon, lat, height)
    ex, ey, ez = graticule.Transformer("geodetic", "geocentric").transform(lat, lon, height)
    back_lat, back_lon, back_height = graticule.Transformer("geocentric", "geodetic").transform(
        x, y, z)
    return Measure("geocentric", "closed form; inverse: Bowring's method with one correction "
                   "step", "PROJ cart", "the globe, heights −5 km to 10 km",
                   largest(np.sqrt((ex - x) ** 2 + (ey - y) ** 2 + (ez - z) ** 2)),
                   largest(np.hypot(ground(lat, lon, back_lat, back_lon),
                                    back_height - height)), lat.size,
                   failed(lat, ex, ey, ez, back_lat, back_lon, back_height))


def measure_local_cartesian(rng, count):
    """Against PROJ's topocentric frame, turned by the orientation (y at the
    azimuth theta, x at theta + 90 degrees)."""
    lat0, lon0, h0, theta = 45.0, 10.0, 100.0, 30.0
    system = graticule.System("local-cartesian", origin_latitude=lat0, origin_longitude=lon0,
                              origin_height=h0, orientation=theta)
    lat, lon = Region((lat0 - 5, lat0 + 5), (lon0 - 5, lon0 + 5)).points(rng, count)
    height = rng.uniform(-1000, 10000, lat.size)
    east, north, up = pipeline(
        "+proj=cart +ellps=WGS84",
        f"+proj=topocentric +ellps=WGS84 +lat_0={lat0} +lon_0={lon0} +h_0={h0}").transform(
            lon, lat, height)
    t = math.radians(theta)
    x, y = east * math.cos(t) - north * math.sin(t), east * math.sin(t) + north * math.cos(t)
    ex, ey, ez = graticule.Transformer("geodetic", system).transform(lat, lon, height)
    back_lat, back_lon, back_height = graticule.Transformer(system, "geodetic").transform(x, y, up)
    return Measure("local-cartesian", "a rotation of geocentric coordinates; inverse: through "
                   "the geocentric inverse", "PROJ cart and topocentric",
                   "within 5° of the origin, heights −1 km to 10 km",
                   largest(np.sqrt((ex - x) ** 2 + (ey - y) ** 2 + (ez - up) ** 2)),
                   largest(np.hypot(ground(lat, lon, back_lat, back_lon),
                                    back_height - height)), lat.size,
                   failed(lat, ex, ey, ez, back_lat, back_lon, back_height))


def measure_transverse_mercator(rng, count):
    system = graticule.System("transverse-mercator", scale_factor=0.9996)
    region = Region((-89, 89), (-9, 9))
    lat, lon = region.points(rng, count)
    pe, pn = tm_exact(0.9996, 0.0)(lat, lon)
    e, n = engine_forward(system, lat, lon)
    back_lat, back_lon = engine_inverse(system, (pe, pn))
    return Measure("transverse-mercator", "series to the 8th power of the longitude "
                   "difference (warns beyond 9°)", "GeographicLib TransverseMercatorProj "
                   "(exact)", "within 9° of the central meridian",
                   largest(np.hypot(e - pe, n - pn)),
                   largest(ground(lat, lon, back_lat, back_lon)), lat.size,
                   failed(lat, e, n, back_lat, back_lon))


def utm_exact(lat, lon, zone, hemisphere):
    """Exact UTM coordinates of points in the given zones."""
    easting = np.full(lat.shape, np.nan)
    northing = np.full(lat.shape, np.nan)
    for z, h in sorted(set(zip(zone.tolist(), hemisphere.tolist()))):
        here = (zone == z) & (hemisphere == h)
        x, y = tm_exact(0.9996, 6.0 * z - 183.0)(lat[here], lon[here])
        easting[here] = x + 500000.0
        northing[here] = y + (10000000.0 if h == "S" else 0.0)
    return easting, northing


def measure_utm(rng, count):
    lat, lon = Region((-80.5, 84.5), (-180, 180)).points(rng, count)
    e, n, zone, hemisphere = graticule.Transformer("geodetic", "utm").transform(lat, lon)
    pe, pn = utm_exact(lat, lon, zone, hemisphere)
    back_lat, back_lon = graticule.Transformer("utm", "geodetic").transform(pe, pn, zone,
                                                                         hemisphere)
    return Measure("utm", "the Transverse Mercator series of each zone", "GeographicLib "
                   "TransverseMercatorProj (exact)", "80.5° S to 84.5° N, in the zones the "
                   "engine picks", largest(np.hypot(e - pe, n - pn)),
                   largest(ground(lat, lon, back_lat, back_lon)), lat.size,
                   failed(lat, e, n, back_lat, back_lon))


UPS_TRUE_SCALE = 81.114528


def ups_peer(hemisphere, standard=False):
    """PROJ's UPS: the polar stereographic with true scale at the engine's
    latitude, or (standard) with the scale 0.994 at the pole."""
    south = hemisphere == "S"
    if standard:
        return proj_forward("+proj=ups +ellps=WGS84" + (" +south" if south else ""))
    sign = -1 if south else 1
    return proj_forward(f"+proj=stere +lat_0={90 * sign} +lat_ts={UPS_TRUE_SCALE * sign} "
                        "+x_0=2000000 +y_0=2000000 +ellps=WGS84")


def measure_ups(rng, count):
    forward, inverse = [], []
    points, refused = 0, []
    for hemisphere, region in (("N", Region((83.5, 90), (-180, 180))),
                               ("S", Region((-90, -79.5), (-180, 180)))):
        lat, lon = region.points(rng, count // 2)
        e, n, _ = graticule.Transformer("geodetic", "ups").transform(lat, lon)
        pe, pn = ups_peer(hemisphere)(lat, lon)
        back_lat, back_lon = graticule.Transformer("ups", "geodetic").transform(pe, pn, hemisphere)
        forward.append(largest(np.hypot(e - pe, n - pn)))
        inverse.append(largest(ground(lat, lon, back_lat, back_lon)))
        points += lat.size
        refused.append(failed(lat, e, n, back_lat, back_lon))
    return Measure("ups", f"Polar Stereographic, true scale at {UPS_TRUE_SCALE}°",
                   f"PROJ stere, true scale at {UPS_TRUE_SCALE}°", "83.5° N to the pole, "
                   "79.5° S to the pole", max(forward), max(inverse), points,
                   np.concatenate(refused))


@dataclasses.dataclass
class Strings:
    """A string system measured: the corners of the squares its strings
    name against the exact coordinates rounded to the unit."""
    system: str
    unit: str
    rounded: int         # strings whose corner is the exact value rounded
    count: int
    offset: float        # largest offset of a corner from the exact value, per axis, in unit
    distance: float      # largest distance, metres, from a point to its string's corner
    refused: int = 0    # points left out (no string, or zoned otherwise than the peer)
    details: dict = dataclasses.field(default_factory=dict)  # further fields of the page


GEOREF_UNIT = 0.001  # minutes, at precision 5


def measure_georef(rng, count):
    # 90 degrees north has no cell of its own: it is written as the last.
    lat, lon = Region((-90, 89.999), (-180, 179.999)).points(rng, count)
    (text,) = graticule.Transformer("geodetic", "georef").transform(lat, lon)
    corner_lat, corner_lon = graticule.Transformer("georef", "geodetic").transform(text)
    # The exact corner: minutes from 90 S and 180 W rounded to the unit.
    offsets = []
    rounded = np.ones(lat.shape, bool)
    for value, corner, origin in ((lat, corner_lat, -90.0), (lon, corner_lon, -180.0)):
        minutes = (value - origin) * 60
        got = (corner - origin) * 60
        offsets.append(np.abs(got - minutes) / GEOREF_UNIT)
        rounded &= np.abs(got - np.round(minutes / GEOREF_UNIT) * GEOREF_UNIT) < 1e-7
    return Strings("georef", "0.001′", int(np.count_nonzero(rounded)), lat.size,
                   largest(np.maximum(*offsets)),
                   largest(ground(lat, lon, corner_lat, corner_lon)))


def grid_of(fields):
    """The grid of a line of GeoConvert's UTM/UPS output."""
    if len(fields) != 3:
        return "nothing"
    return "UPS" if fields[0] in ("n", "s") else "UTM"


def measure_mgrs(rng, count):
    """Strings at 1 m, read back by GeographicLib (the square's centre),
    against the exact UTM coordinates (GeographicLib) and the exact UPS ones
    of the engine's definition (PROJ, true scale at 81.114528 degrees); and
    on the caps against standard UPS too (GeographicLib, 0.994 at the pole)."""
    lat, lon = Region((-90, 90), (-180, 180)).points(rng, count)
    (text,) = graticule.Transformer("geodetic", "mgrs").transform(lat, lon)
    read = geographiclib_text(["GeoConvert", "-u", "-p", "4"], list(text))
    standard = geographiclib_text(["GeoConvert", "-u", "-p", "4"],
                                  [f"{np.format_float_positional(a)} "
                                   f"{np.format_float_positional(b)}"
                                   for a, b in zip(lat, lon)])
    offsets, rounded, compared, refused = [], 0, 0, 0
    caps, caps_standard = 0, 0
    other_zone = {}
    for got, want, where, along in zip(read, standard, lat, lon):
        got, want = got.split(), want.split()
        if grid_of(got) != grid_of(want) or got[0] != want[0]:
            other_zone[float(where)] = (grid_of(got), grid_of(want))
            refused += 1
            continue
        corner = np.array([float(got[1]), float(got[2])]) - 0.5
        exact_value = np.array([float(want[1]), float(want[2])])
        if grid_of(got) == "UPS":
            caps += 1
            caps_standard += bool(np.all(corner == np.round(exact_value)))
            exact_value = np.concatenate(ups_peer(got[0].upper())(np.array([where]),
                                                                  np.array([along])))
        offsets.append(np.abs(corner - exact_value).max())
        rounded += bool(np.all(corner == np.round(exact_value)))
        compared += 1
    corner_lat, corner_lon = graticule.Transformer("mgrs", "geodetic").transform(text)
    if other_zone:
        zoning = (f"{refused} MGRS points lie where the engine and GeographicLib choose "
                  "different grids, and are left out: "
                  + "; ".join(f"at latitude {where:g}° the engine writes {engine}, "
                              f"GeographicLib {peer}"
                              for where, (engine, peer) in sorted(other_zone.items())) + ".")
    else:
        zoning = "The engine and GeographicLib letter every MGRS point in the same grid."
    return Strings("mgrs", "1 m", rounded, compared, largest(offsets),
                   largest(ground(lat, lon, corner_lat, corner_lon)), refused,
                   details={"mgrs_caps": str(caps),
                            "mgrs_caps_standard_other": str(caps - caps_standard),
                            "mgrs_zoning": zoning})


BNG_LETTERS = "ABCDEFGHJKLMNOPQRSTUVWXYZ"


def bng_corner(text):
    """Easting and northing of the south-west corner a 1 m grid reference
    names (two letters, a blank, five digits of each)."""
    first, second = BNG_LETTERS.index(text[0]), BNG_LETTERS.index(text[1])
    column = ((first - 2) % 5) * 5 + second % 5
    row = (19 - (first // 5) * 5) - second // 5
    digits = text[3:]
    half = len(digits) // 2
    return (column * 100000 + int(digits[:half]), row * 100000 + int(digits[half:]))


def bng_exact(lat, lon):
    """The grid's Transverse Mercator on the Airy ellipsoid, exact."""
    tm = tm_exact(0.9996012717, -2.0, AIRY)
    x, y = tm(lat, lon)
    _, origin = tm(np.array([49.0]), np.array([-2.0]))
    return x + 400000.0, y - origin[0] - 100000.0


def measure_bng(rng, count):
    datum = "OGB-M"
    lat, lon = Region((49.9, 58.7), (-7.6, 1.8)).points(rng, count)
    geodetic = graticule.System("geodetic", datum=datum)
    bng = graticule.System("bng", datum=datum)
    (text,) = graticule.Transformer(geodetic, bng).transform(lat, lon)
    made = text != ""
    corners = np.array([bng_corner(t) for t in text[made]], float).reshape(-1, 2)
    pe, pn = bng_exact(lat[made], lon[made])
    offset = np.maximum(np.abs(corners[:, 0] - pe), np.abs(corners[:, 1] - pn))
    rounded = (corners[:, 0] == np.round(pe)) & (corners[:, 1] == np.round(pn))
    corner_lat, corner_lon = graticule.Transformer(bng, geodetic).transform(text[made])
    return Strings("bng", "1 m", int(np.count_nonzero(rounded)), int(np.count_nonzero(made)),
                   largest(offset),
                   largest(ground(lat[made], lon[made], corner_lat, corner_lon, AIRY)),
                   int(np.count_nonzero(~made)))


# Datum shifts ---------------------------------------------------------------

HEIGHTS = (-100.0, 3000.0)  # ellipsoidal heights of the datums' points, metres


@dataclasses.dataclass
class Shift:
    """A datum measured: the largest errors of the shift to WGS 84 and of
    the shift back, horizontal and vertical, and what it does at its centre."""
    code: str
    name: str
    kind: str
    moved: float                 # the largest distance the shift moves a point, metres
    forward: float
    forward_height: float
    reverse: float
    reverse_height: float
    centre_moved: float = math.nan
    ce90: float = math.nan       # the engine's CE90 at the centre of its area, metres

    def worst(self):
        return max(self.forward, self.forward_height, self.reverse, self.reverse_height)


def seven_parameter_rows():
    """Rotations (arc-seconds) and scale (a ratio) of the seven-parameter
    datums, from the data file the engine reads."""
    rows = {}
    graticule.datums()  # sets the package's data variables when unset
    path = pathlib.Path(os.environ.get("DATUM_DATA") or graticule.data_directory()) / "7_param.dat"
    for line in path.read_text().splitlines():
        fields = shlex.split(line)
        if len(fields) >= 10:
            rows[fields[0]] = tuple(float(v) for v in fields[6:10])
    return rows


def exact_shift(datum, ellipsoid, seven):
    """PROJ's exact shift of a datum to WGS 84: geocentric on the datum's
    ellipsoid, the translation (or the seven-parameter similarity in the
    coordinate-frame convention, whose signs the data files use), geodetic
    on WGS 84."""
    a, rf = ellipsoid
    helmert = f"+proj=helmert +x={datum['dx']!r} +y={datum['dy']!r} +z={datum['dz']!r}"
    if seven is not None:
        rx, ry, rz, scale = seven
        helmert += (f" +rx={rx!r} +ry={ry!r} +rz={rz!r} +s={scale * 1e6!r}"
                    " +convention=coordinate_frame")
    return pipeline(f"+proj=cart +a={a!r} +rf={rf!r}", helmert, "+proj=cart +inv +ellps=WGS84",
                    TO_DEGREES)


WGS72_TO_WGS84 = pipeline("+proj=cart +ellps=WGS72", "+proj=helmert +z=4.5 +rz=0.554 +s=0.219 "
                          "+convention=position_vector", "+proj=cart +inv +ellps=WGS84",
                          TO_DEGREES)


def measure_shift(datum, peer, region, rng, count):
    lat, lon = region.points(rng, count)
    height = rng.uniform(*HEIGHTS, lat.size)
    local = graticule.System("geodetic", datum=datum["code"])
    peer_lon, peer_lat, peer_height = peer.transform(lon, lat, height)
    got_lat, got_lon, got_height = graticule.Transformer(local, "geodetic").transform(
        lat, lon, height)
    back_lat, back_lon, back_height = graticule.Transformer("geodetic", local).transform(
        peer_lat, peer_lon, peer_height)
    return Shift(datum["code"], datum["name"], datum["type"],
                 largest(ground(lat, lon, peer_lat, peer_lon)),
                 largest(ground(peer_lat, peer_lon, got_lat, got_lon)),
                 largest(np.abs(got_height - peer_height)),
                 largest(ground(lat, lon, back_lat, back_lon)),
                 largest(np.abs(back_height - height)))


def at_centre(shift, datum):
    """What the shift does at the centre of the datum's area: how far it
    moves the point, and the engine's CE90 for it (from an exact point)."""
    lat = (datum["south"] + datum["north"]) / 2
    lon = float(wrap((datum["west"] + datum["east"]) / 2))
    local = graticule.System("geodetic", datum=datum["code"])
    result = graticule.Transformer(local, "geodetic").transform_with_status(
        lat, lon, 0.0, accuracy=(0.0, 0.0, 0.0))
    moved_lat, moved_lon, _ = result.coordinates
    shift.centre_moved = float(ground(lat, lon, moved_lat, moved_lon))
    shift.ce90 = result.accuracy[0]


def measure_datums(rng, count, limit=None):
    """Every datum of the table but WGS 84, or the first `limit` of each kind."""
    ellipsoids = {e["code"]: (e["a"], e["inverse_flattening"])
                  for e in graticule.ellipsoids(as_frame=False)}
    sevens = seven_parameter_rows()
    shifts = []
    taken = {}
    for datum in graticule.datums(as_frame=False):
        kind = datum["type"]
        if kind == "WGS 84" or taken.get(kind, 0) == limit:
            continue
        taken[kind] = taken.get(kind, 0) + 1
        if kind == "WGS 72":
            peer, region = WGS72_TO_WGS84, Region((-90, 90), (-180, 180))
        else:
            seven = sevens[datum["code"]] if kind == "7-param" else None
            peer = exact_shift(datum, ellipsoids[datum["ellipsoid"]], seven)
            region = Region((datum["south"], datum["north"]), (datum["west"], datum["east"]))
        shift = measure_shift(datum, peer, region, rng, count)
        at_centre(shift, datum)
        shifts.append(shift)
    return shifts


# Figures ----------------------------------------------------------------------

def save(figure, directory, name):
    figure.tight_layout()
    figure.savefig(directory / name, dpi=110)
    plt.close(figure)


def by_bins(x, values, edges):
    """The largest value within each bin of x (NaN for an empty bin)."""
    index = np.digitize(x, edges) - 1
    out = np.full(len(edges) - 1, np.nan)
    for i in range(len(edges) - 1):
        inside = values[(index == i) & np.isfinite(values)]
        if inside.size:
            out[i] = inside.max()
    return out


def log_axis(axis, label):
    axis.set_yscale("log")
    axis.set_ylabel(label)
    axis.grid(True, which="major", alpha=0.4)
    axis.grid(True, which="minor", alpha=0.12)


def equator_kilometres(axis, k0):
    """A top axis giving, roughly, the kilometres from the central meridian
    on the equator (the sphere's x = k0 a atanh(sin dlon))."""
    radius = k0 * WGS84[0] / 1000

    def to_km(degrees):
        return radius * np.arctanh(np.sin(np.radians(np.clip(degrees, 0, 89.9))))

    def to_degrees(km):
        return np.degrees(np.arcsin(np.tanh(np.asarray(km) / radius)))
    top = axis.secondary_xaxis("top", functions=(to_km, to_degrees))
    top.set_xlabel("≈ kilometres from the central meridian on the equator", fontsize=8)
    top.tick_params(labelsize=8)


# Bands of latitude, north or south, of the Transverse Mercator figure.
TM_BANDS = ((0.0, 60.0), (60.0, 80.0), (80.0, 89.0))
UTM_BANDS = ((0.0, 60.0), (60.0, 80.0), (80.0, 84.0))
BAND_COLOURS = ("tab:blue", "tab:orange", "tab:red")


def transverse_mercator_figure(directory, quick):
    """Errors of Transverse Mercator and UTM against the distance from the
    central meridian, in longitude (the series is one in the longitude
    difference): the largest over bands of latitude for each step of
    longitude. Returns the figures the page quotes."""
    step = 5.0 if quick else 0.5
    reach = 45.0
    lat_values = np.arange(0.0, 89.0 + step / 2, step)
    dlon_values = np.arange(0.0, reach + step / 2, step / 2)
    lat, dlon = (v.ravel() for v in np.meshgrid(lat_values, dlon_values))
    tm = graticule.System("transverse-mercator", scale_factor=0.9996)
    pe, pn = tm_exact(0.9996, 0.0)(lat, dlon)
    e, n = engine_forward(tm, lat, dlon)
    forward = np.hypot(e - pe, n - pn)
    back_lat, back_lon = engine_inverse(tm, (pe, pn))
    inverse = ground(lat, dlon, back_lat, back_lon)
    edges = np.append(dlon_values - step / 4, reach + step / 4)

    # UTM zone 31 (central meridian 3 E) with the zone set, so that points
    # of the zones either side convert in it too, as far as the grid's
    # eastings reach (100 to 900 km).
    u_step = 2.0 if quick else 0.25
    u_lat, u_lon = (v.ravel() for v in np.meshgrid(np.arange(-80.0, 84.0 + u_step / 2, u_step),
                                                   np.arange(-6.0, 12.0, u_step / 5)))
    utm = graticule.System("utm", zone=31, override=1)
    ue, un, _, _ = graticule.Transformer("geodetic", utm).transform(u_lat, u_lon)
    made = np.isfinite(ue)
    u_lat, u_lon, ue, un = u_lat[made], u_lon[made], ue[made], un[made]
    zone = np.full(u_lat.shape, 31)
    hemisphere = np.where(u_lat < 0, "S", "N")
    upe, upn = utm_exact(u_lat, u_lon, zone, hemisphere)
    u_forward = np.hypot(ue - upe, un - upn)
    ub_lat, ub_lon = graticule.Transformer("utm", "geodetic").transform(upe, upn, zone,
                                                                      hemisphere)
    u_inverse = ground(u_lat, u_lon, ub_lat, ub_lon)
    u_km = np.abs(upe - 500000.0) / 1000
    u_values = np.arange(0.0, 400.0 + 1, 5.0)
    u_edges = np.append(u_values - 2.5, 402.5)

    figure, (left, right) = plt.subplots(1, 2, figsize=(11, 5.4))
    for (south, north), colour in zip(TM_BANDS, BAND_COLOURS):
        band = (lat >= south) & (lat <= north)
        name = f"{south:g}° to {north:g}°"
        left.plot(dlon_values, by_bins(dlon[band], forward[band], edges), color=colour,
                  label=f"forward, latitude {name}")
        left.plot(dlon_values, by_bins(dlon[band], inverse[band], edges), "--", color=colour,
                  label=f"inverse, latitude {name}")
    for where, text in ((3.5, "3.5°"), (9.0, "9°: warning beyond")):
        left.axvline(where, color="grey", lw=0.8, ls=":")
        left.text(where, 0.97, " " + text, transform=left.get_xaxis_transform(), va="top",
                  fontsize=8, color="dimgrey")
    left.set_xlabel("longitude from the central meridian (degrees)")
    log_axis(left, "largest error (metres)")
    left.set_title("Transverse Mercator (k0 0.9996) against the exact projection", fontsize=10)
    left.legend(fontsize=8, loc="upper center", bbox_to_anchor=(0.5, -0.14), ncol=2)
    equator_kilometres(left, 0.9996)
    for (south, north), colour in zip(UTM_BANDS, BAND_COLOURS):
        band = (np.abs(u_lat) >= south) & (np.abs(u_lat) <= north)
        name = f"{south:g}° to {north:g}°"
        right.plot(u_values, by_bins(u_km[band], u_forward[band], u_edges), color=colour,
                   label=f"forward, latitude {name}")
        right.plot(u_values, by_bins(u_km[band], u_inverse[band], u_edges), "--",
                   color=colour, label=f"inverse, latitude {name}")
    right.axvline(333.9, color="grey", lw=0.8, ls=":")
    right.text(333.9, 0.03, "zone edge on the equator ", transform=right.get_xaxis_transform(),
               va="bottom", fontsize=8, color="dimgrey", ha="right")
    right.set_xlabel("distance from the zone's central meridian on the grid (km)")
    log_axis(right, "largest error (metres)")
    right.set_title("UTM zone 31, with its zone set, over its grid", fontsize=10)
    right.legend(fontsize=8, loc="upper center", bbox_to_anchor=(0.5, -0.14), ncol=2)
    save(figure, directory, "accuracy-transverse-mercator.png")

    def within(values, x, degrees):
        return length(largest(values[x <= degrees + 1e-9]))
    figures = {}
    for degrees in (3.5, 9, 30):
        name = str(degrees).replace(".", "_")
        figures[f"tm_forward_{name}"] = within(forward, dlon, degrees)
        figures[f"tm_inverse_{name}"] = within(inverse, dlon, degrees)
    figures["utm_forward_window"] = length(largest(u_forward))
    figures["utm_inverse_window"] = length(largest(u_inverse))
    figures["utm_reach"] = f"{largest(np.abs(wrap(u_lon - 3.0))):.1f}°"
    return figures


GEOCENTRIC_HEIGHTS = (-1000e3, -10e3, 0.0, 10e3, 1000e3, 35786e3)


def geocentric_figure(directory, rng, quick):
    """The geocentric inverse's error against latitude at several heights:
    PROJ's geocentric coordinates of exact points, taken back by the engine
    (the largest of each half degree of latitude, north and south)."""
    step = 1.0 if quick else 0.05
    lat_values = np.arange(0.0, 90.0 + step / 2, step)
    shown = np.arange(0.0, 90.0, 0.5)
    edges = np.append(shown, 90.0 + step)
    figure, (left, right) = plt.subplots(1, 2, figsize=(11, 4.2), sharex=True)
    largest_at = {}
    styles = {-10e3: "--", 10e3: ":"}
    for height in GEOCENTRIC_HEIGHTS:
        lat = np.repeat(lat_values, 8) * rng.choice([-1.0, 1.0], lat_values.size * 8)
        lon = rng.uniform(-180, 180, lat.size)
        h = np.full(lat.shape, height)
        x, y, z = pipeline("+proj=cart +ellps=WGS84").transform(lon, lat, h)
        back_lat, back_lon, back_h = graticule.Transformer("geocentric", "geodetic").transform(
            x, y, z)
        horizontal = ground(lat, lon, back_lat, back_lon)
        vertical = np.abs(back_h - h)
        label = f"{height / 1000:g} km"
        style = styles.get(height, "-")
        centres = shown + 0.25
        left.plot(centres, np.maximum(by_bins(np.abs(lat), horizontal, edges), 1e-10), style,
                  label=label, lw=1.2)
        right.plot(centres, np.maximum(by_bins(np.abs(lat), vertical, edges), 1e-10), style,
                   label=label, lw=1.2)
        largest_at[height] = (largest(horizontal), largest(vertical))
        if height == 0.0:
            peaks = (abs(lat[np.nanargmax(horizontal)]), abs(lat[np.nanargmax(vertical)]))
    for axis, what in ((left, "horizontal"), (right, "height")):
        axis.set_xlabel("latitude, north or south (degrees)")
        log_axis(axis, f"largest {what} error (metres)")
        axis.set_xlim(0, 90)
        axis.set_ylim(1e-10, None)
    left.set_title("Geocentric to geodetic: position", fontsize=10)
    right.set_title("Geocentric to geodetic: height", fontsize=10)
    left.legend(title="ellipsoidal height", fontsize=8, title_fontsize=8, loc="center",
                ncol=2)
    save(figure, directory, "accuracy-geocentric.png")
    surface = largest_at[0.0]
    return {
        "geocentric_surface_horizontal": length(surface[0]),
        "geocentric_surface_height": length(surface[1]),
        "geocentric_peak_horizontal": f"{peaks[0]:.0f}°",
        "geocentric_peak_height": f"{peaks[1]:.0f}°",
        "geocentric_10km": length(max(max(largest_at[-10e3]), max(largest_at[10e3]))),
        "geocentric_1000km": length(max(largest_at[1000e3])),
        "geocentric_deep": length(max(largest_at[-1000e3])),
        "geocentric_geostationary": length(max(largest_at[35786e3])),
    }


def ups_figure(directory, quick):
    """The point scale of UPS across the caps, measured from the engine's
    grid, and how far its points lie from standard UPS (scale 0.994 at the
    pole) because of it."""
    step = 0.1 if quick else 0.01
    figure, (left, right) = plt.subplots(1, 2, figsize=(11, 4.2))
    effect = {}
    caps = (("N", 83.5, dict(color="tab:blue", lw=4, alpha=0.45)),
            ("S", -79.5, dict(color="tab:red", lw=1.3)))
    for hemisphere, first, style in caps:
        sign = 1 if hemisphere == "N" else -1
        # (83.5 degrees itself, in radians, falls a bit short of the cap.)
        lat = sign * np.linspace(90.0 - step, abs(first) + 1e-9, round((90.0 - abs(first)) / step))
        lon = np.full(lat.shape, 30.0)
        ups = graticule.Transformer("geodetic", "ups")
        e, n, _ = ups.transform(lat, lon)
        # k along the meridian: grid distance over ground distance for a
        # step of 1e-4 degrees poleward (k is the same in every direction).
        e2, n2, _ = ups.transform(lat + sign * 1e-4, lon)
        scale = np.hypot(e2 - e, n2 - n) / ground(lat, lon, lat + sign * 1e-4, lon)
        se, sn = ups_peer(hemisphere, standard=True)(lat, lon)
        apart = np.hypot(e - se, n - sn)
        colatitude = 90.0 - np.abs(lat)
        name = "north cap, to 83.5° N" if hemisphere == "N" else "south cap, to 79.5° S"
        left.plot(colatitude, scale, label=name, **style)
        right.plot(colatitude, apart * 1000, label=name, **style)
        effect[hemisphere] = (largest(apart), float(scale.min()), float(scale.max()))
    left.axhline(1.0, color="grey", lw=0.8, ls=":")
    left.axvline(90.0 - UPS_TRUE_SCALE, color="grey", lw=0.8, ls=":")
    left.text(90.0 - UPS_TRUE_SCALE, 0.5, f" {UPS_TRUE_SCALE}°", fontsize=8, color="dimgrey",
              transform=left.get_xaxis_transform())
    left.set_xlabel("degrees from the pole")
    left.set_ylabel("point scale factor k")
    left.set_title(f"UPS scale (true at {UPS_TRUE_SCALE}°), measured on the engine's grid",
                   fontsize=10)
    right.set_xlabel("degrees from the pole")
    right.set_ylabel("distance from standard UPS (millimetres)")
    right.set_title("Engine's UPS against UPS with k0 = 0.994 at the pole", fontsize=10)
    for axis in (left, right):
        axis.grid(True, alpha=0.4)
        axis.legend(fontsize=8)
    save(figure, directory, "accuracy-ups.png")
    pole_scale = pyproj.Proj(f"+proj=stere +lat_0=90 +lat_ts={UPS_TRUE_SCALE} +ellps=WGS84")
    k_pole = pole_scale.get_factors(0.0, 90.0 - 1e-7).meridional_scale
    return {
        "ups_true_scale": f"{UPS_TRUE_SCALE}",
        "ups_pole_scale": f"{k_pole:.11f}",
        "ups_pole_scale_ppb": f"{(k_pole / 0.994 - 1) * 1e9:.1f}",
        "ups_effect_north": length(effect["N"][0]),
        "ups_effect_south": length(effect["S"][0]),
        "ups_scale_range": f"{min(v[1] for v in effect.values()):.5f} to "
                           f"{max(v[2] for v in effect.values()):.5f}",
    }


def datum_figure(directory, shifts):
    """The CE90 of each three-parameter datum's shift against the distance
    the shift moves the centre of its area, and the Molodensky formulas'
    largest error against the largest distance moved."""
    three = [s for s in shifts if s.kind == "3-param"]
    known = [s for s in three if s.ce90 > 0]
    figure, (left, right) = plt.subplots(1, 2, figsize=(11, 4.4))
    moved = np.array([s.centre_moved for s in known])
    ce90 = np.array([s.ce90 for s in known])
    least = 0.1
    small = moved < least
    left.scatter(moved[~small], ce90[~small], s=12, alpha=0.7)
    if small.any():
        left.scatter(np.full(np.count_nonzero(small), least), ce90[small], s=20, marker="<",
                     alpha=0.7, label=f"moved less than {least:g} m (drawn at {least:g} m)")
        left.legend(fontsize=8, loc="lower right")
    low, high = (ce90.min() / 2, ce90.max() * 3) if ce90.size else (0.5, 100.0)
    right_end = moved.max() * 3 if moved.size else 1000.0
    span = np.array([least, right_end])
    for ratio in (0.01, 0.1, 1.0):
        left.plot(span, span * ratio, color="grey", lw=0.8, ls=":")
        at = min(right_end, high * 0.7 / ratio)
        left.text(at, at * ratio, f" {ratio:.0%}", fontsize=8, color="dimgrey", va="bottom",
                  ha="right" if at < right_end else "left")
    left.set_xlim(least * 0.7, right_end)
    left.set_ylim(low, high)
    left.set_xscale("log")
    left.set_xlabel("distance the shift to WGS 84 moves the area's centre (metres)")
    log_axis(left, "engine's CE90 of the shift (metres)")
    left.set_title(f"Three-parameter datums with known standard errors ({len(known)})",
                   fontsize=10)
    for kind, marker in (("3-param", "o"), ("7-param", "s"), ("WGS 72", "^")):
        chosen = [s for s in shifts if s.kind == kind]
        right.scatter([s.moved for s in chosen], [s.worst() for s in chosen],
                      s=12, alpha=0.7, marker=marker, label=f"{kind} ({len(chosen)})")
    right.set_xscale("log")
    right.set_xlabel("largest distance the shift moves a point of the area (metres)")
    log_axis(right, "largest error, either way, across or up (metres)")
    right.set_title("The shifts against PROJ's exact geocentric ones", fontsize=10)
    right.legend(fontsize=8)
    save(figure, directory, "accuracy-datums.png")


# The page ---------------------------------------------------------------------

def cell(text):
    return str(text).replace("|", "\\|")


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(cell(v) for v in row) + " |" for row in rows]
    return "\n".join(lines)


def percent(part, whole):
    return f"{100 * part / whole:.1f} %" if whole else "–"


def systems_table(measures, strings):
    """Every system, in the engine's order, with its method and errors."""
    rows = []
    for row in graticule.systems(as_frame=False):
        name = row["use_as"]
        if name in strings:
            s = strings[name]
            rows.append((f"`{name}` ({row['code']})", s.method, s.reference, s.domain,
                         f"corner ≤ {s.offset_text} per axis from the exact value; "
                         f"{percent(s.rounded, s.count)} exactly rounded",
                         f"≤ {length(s.distance)} from the point to its corner"))
            continue
        m = measures[name]
        forward, inverse = length(m.forward), length(m.inverse)
        if m.forward_label:
            forward = f"{forward} ({m.forward_label})"
            inverse = f"{inverse} ({m.inverse_label})"
        rows.append((f"`{name}` ({row['code']})", m.method, m.reference, m.domain, forward,
                     inverse))
    missing = {row["use_as"] for row in graticule.systems(as_frame=False)} - set(measures) - set(
        strings)
    assert not missing, f"systems not measured: {missing}"
    return table(("System", "Method", "Measured against", "Domain measured", "Forward",
                  "Inverse"), rows)


def datum_tables(shifts):
    kinds = (("3-param", "Molodensky's standard formulas (geocentric within 0.25° of a pole)",
              "PROJ: geocentric, translation, geodetic", "each datum's area"),
             ("7-param", "geocentric, the seven-parameter similarity; back: the signs reversed",
              "PROJ: geocentric, Helmert (coordinate frame), geodetic",
              "the globe (the table gives these datums no area)"),
             ("WGS 72", "the fixed WGS 72 formulas", "PROJ: EPSG's WGS 72 to WGS 84 (2) Helmert "
              "(dz 4.5 m, rz 0.554″, ds 0.219 ppm)", "the globe"))
    summary = []
    for kind, method, reference, domain in kinds:
        chosen = [s for s in shifts if s.kind == kind]
        if not chosen:
            continue
        worst = max(chosen, key=Shift.worst)
        summary.append((kind, len(chosen), method, reference, domain,
                        f"{length(max(s.forward for s in chosen))} / "
                        f"{length(max(s.forward_height for s in chosen))}",
                        f"{length(max(s.reverse for s in chosen))} / "
                        f"{length(max(s.reverse_height for s in chosen))}",
                        f"{worst.code} ({worst.name})"))
    summary_table = table(("Datums", "Count", "Method", "Measured against", "Domain",
                           "To WGS 84: horizontal / height", "Back: horizontal / height",
                           "Largest at"), summary)
    three = sorted((s for s in shifts if s.kind == "3-param"), key=Shift.worst, reverse=True)
    worst_table = table(("Datum", "Name", "Moves points by up to", "To WGS 84: horizontal / "
                         "height", "Back: horizontal / height"),
                        [(s.code, s.name, length(s.moved),
                          f"{length(s.forward)} / {length(s.forward_height)}",
                          f"{length(s.reverse)} / {length(s.reverse_height)}")
                         for s in three[:10]])
    sevens = table(("Datum", "Name", "Moves points by up to", "To WGS 84: horizontal / height",
                    "Back: horizontal / height"),
                   [(s.code, s.name, length(s.moved),
                     f"{length(s.forward)} / {length(s.forward_height)}",
                     f"{length(s.reverse)} / {length(s.reverse_height)}")
                    for s in shifts if s.kind == "7-param"])
    return summary_table, worst_table, sevens


def refusals(measures):
    """A sentence on the points the engine refused within the domains."""
    refused = []
    for m in measures.values():
        if m.refused is None or not m.refused.size:
            continue
        where = np.unique(m.refused)
        at = (" (at latitude " + " and ".join(f"{v:g}°" for v in where) + ")"
              if where.size <= 2 else "")
        refused.append(f"`{m.system}` {m.refused.size} of {m.points}{at}")
    if not refused:
        return "Within these domains the engine converted every point, both ways."
    return ("Within these domains the engine refused some points, which the figures leave "
            "out: " + ", ".join(refused) + ".")


def ce90_figures(shifts):
    three = [s for s in shifts if s.kind == "3-param"]
    known = [s for s in three if s.ce90 > 0]
    ratios = np.array([s.ce90 / s.centre_moved for s in known if s.centre_moved >= 1.0])
    others = sorted({s.ce90 for s in shifts if s.kind != "3-param"})
    return {
        "ce90_known": str(len(known)),
        "ce90_unknown": str(len(three) - len(known)),
        "ce90_range": f"{length(min(s.ce90 for s in known))} to "
                      f"{length(max(s.ce90 for s in known))}" if known else "–",
        "ce90_ratio_median": f"{np.median(ratios):.0%}" if ratios.size else "–",
        "ce90_ratio_range": f"{ratios.min():.1%} to {ratios.max():.0%}" if ratios.size else "–",
        "ce90_small": str(sum(1 for s in known if s.centre_moved < 0.1)),
        "ce90_others": ", ".join(length(v) for v in others) or "–",
    }


@dataclasses.dataclass
class StringRow:
    method: str
    reference: str
    domain: str
    rounded: int
    count: int
    offset_text: str
    distance: float


def string_rows(georef, mgrs, bng):
    return {
        "georef": StringRow("15° letters, degree letters, minutes rounded half to even to "
                            "0.001′ (precision 5)", "the minutes rounded (arithmetic)",
                            "the globe, below 90° N", georef.rounded, georef.count,
                            f"{georef.offset * GEOREF_UNIT:.4f}′", georef.distance),
        "mgrs": StringRow("UTM or UPS coordinates rounded half to even to 1 m (precision 5), "
                          "lettered", "GeographicLib GeoConvert reads the strings; exact UTM "
                          "from GeographicLib, UPS from PROJ", "the globe", mgrs.rounded,
                          mgrs.count,
                          f"{mgrs.offset:.3f} m", mgrs.distance),
        "bng": StringRow("the grid's Transverse Mercator on Airy, rounded to 1 m (precision "
                         "5), lettered", "GeographicLib TransverseMercatorProj on Airy "
                         "(exact)", "49.9° N to 58.7° N, 7.6° W to 1.8° E, on the lettered "
                         "squares", bng.rounded, bng.count, f"{bng.offset:.3f} m",
                         bng.distance),
    }


def proj_van_der_grinten_error(rng, count):
    """How far PROJ's vandg lies from the 60-digit closed form next to the
    central meridian and the equator, where its terms cancel."""
    lat, lon = Region((-5, 5), (-5, 5)).points(rng, count)
    pe, pn = proj_forward(sphere("vandg"))(lat, lon)
    xe, xn = van_der_grinten_exact(lat, lon)
    return largest(np.hypot(pe - xe, pn - xn))


def eckert4_constants_error(rng, count):
    """The Eckert IV forward against PROJ's with PROJ's coordinates scaled
    by the engine's seven-decimal constants: the method's own error."""
    cx, cy = 2 / math.sqrt(math.pi * (4 + math.pi)), 2 * math.sqrt(math.pi / (4 + math.pi))
    lat, lon = WORLD.points(rng, count)
    pe, pn = proj_forward(sphere("eck4"))(lat, lon)
    e, n = engine_forward(graticule.System("eckert4"), lat, lon)
    return largest(np.hypot(e - pe * 0.4222382 / cx, n - pn * 1.3265004 / cy))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quick", action="store_true",
                        help="a few points of each kind, to check that the script runs")
    parser.add_argument("--output", type=pathlib.Path,
                        help="directory of the page and its figures (default: docs/ of the "
                             "tree; required with --quick)")
    parser.add_argument("--points", type=int, default=20000,
                        help="random points per system (default 20000)")
    parser.add_argument("--seed", type=int, default=20240601)
    options = parser.parse_args()
    if options.quick and options.output is None:
        parser.error("--quick writes a page that is not for reading: give --output")
    directory = options.output or ROOT / "docs"
    directory.mkdir(parents=True, exist_ok=True)
    count = 150 if options.quick else options.points
    rng = np.random.default_rng(options.seed)

    measures = {}
    for projection in projections():
        m = projection.measure(rng, count)
        measures[m.system] = m
    for measure in (measure_geodetic, measure_geocentric, measure_local_cartesian,
                    measure_transverse_mercator, measure_utm, measure_ups):
        m = measure(rng, count)
        measures[m.system] = m
    georef, mgrs, bng = (f(rng, count) for f in (measure_georef, measure_mgrs, measure_bng))
    shifts = measure_datums(rng, 20 if options.quick else 500, 3 if options.quick else None)

    fields = {
        "systems_table": systems_table(measures, string_rows(georef, mgrs, bng)),
        "refusals": refusals(measures),
        "points": f"{count:,}".replace(",", " "),
        "seed": str(options.seed),
        "graticule_version": graticule.__version__,
        "proj_version": pyproj.proj_version_str,
        "pyproj_version": pyproj.__version__,
        "geographiclib_version": geographiclib_version(),
        "vandg_proj_error": length(proj_van_der_grinten_error(rng, 200 if options.quick
                                                              else 2000)),
        "eckert4_method_error": length(eckert4_constants_error(rng, count)),
        **mgrs.details,
        "bng_refused": str(bng.refused),
        "bng_count": str(bng.count + bng.refused),
    }
    fields.update(transverse_mercator_figure(directory, options.quick))
    fields.update(geocentric_figure(directory, rng, options.quick))
    fields.update(ups_figure(directory, options.quick))
    datum_figure(directory, shifts)
    fields.update(ce90_figures(shifts))
    fields["datum_summary"], fields["datum_worst"], fields["datum_sevens"] = datum_tables(shifts)
    fields["ups_exact_forward"] = length(measures["ups"].forward)
    fields["ups_exact_inverse"] = length(measures["ups"].inverse)

    template = string.Template((ROOT / "bench" / "accuracy.md.in").read_text())
    (directory / "accuracy.md").write_text(template.substitute(fields))
    print(f"wrote {directory / 'accuracy.md'} and its figures")


if __name__ == "__main__":
    main()
