"""Conversions against pyproj on the same random points, where the
mathematics is the same: projections on WGS 84, geocentric coordinates, and
three-parameter datum shifts as PROJ's standard Molodensky operation with
the datum table's own parameters. Agreement to a millimetre."""

import numpy as np
import pytest

import graticule
from conftest import metres_apart

pyproj = pytest.importorskip("pyproj")

MILLIMETRE = 1e-3
BOWRING_ERROR = 1e-2
POINTS = 2000


def peer(*steps):
    """A PROJ pipeline from degrees (longitude, latitude[, height]) through
    the given steps."""
    definition = " ".join(["+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad",
                           *("+step " + step for step in steps)])
    return pyproj.Transformer.from_pipeline(definition)


def uniform(rng, bounds, count=POINTS):
    return rng.uniform(bounds[0], bounds[1], count)


# Projections whose formulas PROJ shares, with their parameters by the
# converter's names and PROJ's, and an area inside each one's window.
PROJECTIONS = [
    ("lcc", graticule.System("lcc", origin_latitude=23, central_meridian=-96, std_parallel_1=33,
                             std_parallel_2=45, false_easting=1e6, false_northing=5e5),
     "+proj=lcc +lat_0=23 +lon_0=-96 +lat_1=33 +lat_2=45 +x_0=1000000 +y_0=500000 +ellps=WGS84",
     (15, 65), (-135, -57)),
    ("lcc_south", graticule.System("lambert", origin_latitude=-30, central_meridian=135,
                                   std_parallel_1=-18, std_parallel_2=-36),
     "+proj=lcc +lat_0=-30 +lon_0=135 +lat_1=-18 +lat_2=-36 +ellps=WGS84",
     (-45, -10), (110, 155)),
    ("mercator", graticule.System("mercator", origin_latitude=30, central_meridian=10,
                                  false_easting=200, false_northing=-300),
     "+proj=merc +lat_ts=30 +lon_0=10 +x_0=200 +y_0=-300 +ellps=WGS84",
     (-80, 80), (-169, 189)),
    ("transverse_mercator", graticule.System("tm", origin_latitude=49, central_meridian=-2,
                                             scale_factor=0.9996012717,
                                             false_easting=400000, false_northing=-100000),
     "+proj=tmerc +lat_0=49 +lon_0=-2 +k_0=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=WGS84",
     (40, 62), (-5.5, 1.5)),
]


@pytest.mark.parametrize("name, system, definition, latitudes, longitudes", PROJECTIONS,
                         ids=[case[0] for case in PROJECTIONS])
def test_projections_agree_with_proj_both_ways(rng, name, system, definition, latitudes,
                                               longitudes):
    lat, lon = uniform(rng, latitudes), uniform(rng, longitudes)
    expected_e, expected_n = peer(definition).transform(lon, lat)

    easting, northing = graticule.Transformer("geodetic", system).transform(lat, lon,
                                                                           errcheck=True)
    assert np.abs(easting - expected_e).max() < MILLIMETRE
    assert np.abs(northing - expected_n).max() < MILLIMETRE

    back_lat, back_lon = graticule.Transformer(system, "geodetic").transform(
        expected_e, expected_n, errcheck=True)
    assert metres_apart(lat, lon, back_lat, back_lon).max() < MILLIMETRE


def test_utm_agrees_with_proj_in_the_zones_it_chooses(rng):
    lat, lon = uniform(rng, (-80, 84)), uniform(rng, (-180, 180))
    easting, northing, zone, hemisphere = graticule.Transformer("geodetic", "utm").transform(
        lat, lon, errcheck=True)
    back = graticule.Transformer("utm", "geodetic")
    for z, h in sorted(set(zip(zone.tolist(), hemisphere.tolist()))):
        here = (zone == z) & (hemisphere == h)
        south = " +south" if h == "S" else ""
        proj = peer(f"+proj=utm +zone={z}{south} +ellps=WGS84")
        expected_e, expected_n = proj.transform(lon[here], lat[here])
        assert np.abs(easting[here] - expected_e).max() < MILLIMETRE, (z, h)
        assert np.abs(northing[here] - expected_n).max() < MILLIMETRE, (z, h)
        back_lat, back_lon = back.transform(expected_e, expected_n, z, h, errcheck=True)
        assert metres_apart(lat[here], lon[here], back_lat, back_lon).max() < MILLIMETRE


def test_geocentric_agrees_with_proj_both_ways(rng):
    lat, lon = uniform(rng, (-90, 90)), uniform(rng, (-180, 180))
    height = uniform(rng, (-500, 9000))
    expected = peer("+proj=cart +ellps=WGS84").transform(lon, lat, height)

    x, y, z = graticule.Transformer("geodetic", "geocentric").transform(lat, lon, height,
                                                                       errcheck=True)
    for got, want in zip((x, y, z), expected):
        assert np.abs(got - want).max() < MILLIMETRE

    # The engine's inverse is a closed form of Bowring's kind with one
    # correction step, not PROJ's iteration: it is held to its own error,
    # some 7 mm at the surface.
    back_lat, back_lon, back_height = graticule.Transformer("geocentric", "geodetic").transform(
        *expected, errcheck=True)
    assert metres_apart(lat, lon, back_lat, back_lon).max() < BOWRING_ERROR
    assert np.abs(back_height - height).max() < BOWRING_ERROR


def molodensky_to_wgs84(datum_code):
    """PROJ's standard Molodensky operations from a three-parameter datum to
    WGS 84 and back, with the datum table's shifts and ellipsoid."""
    datum = next(d for d in graticule.datums(as_frame=False) if d["code"] == datum_code)
    ellipsoids = {e["code"]: e for e in graticule.ellipsoids(as_frame=False)}
    source, wgs84 = ellipsoids[datum["ellipsoid"]], ellipsoids["WE"]
    a, rf = source["a"], source["inverse_flattening"]
    da = wgs84["a"] - a
    df = wgs84["f"] - source["f"]
    dx, dy, dz = datum["dx"], datum["dy"], datum["dz"]
    to = (f"+proj=molodensky +a={a!r} +rf={rf!r} +da={da!r} +df={df!r} "
          f"+dx={dx!r} +dy={dy!r} +dz={dz!r}")
    back = (f"+proj=molodensky +a={wgs84['a']!r} +rf={wgs84['inverse_flattening']!r} "
            f"+da={-da!r} +df={-df!r} +dx={-dx!r} +dy={-dy!r} +dz={-dz!r}")
    return to, back


DEGREES = "+proj=unitconvert +xy_in=rad +xy_out=deg"


@pytest.mark.parametrize("datum, latitudes, longitudes", [
    ("NAS-C", (25, 49), (-125, -67)),
    ("EUR-A", (36, 60), (-10, 30)),
])
def test_three_parameter_datum_shifts_agree_with_proj_molodensky(rng, datum, latitudes,
                                                                 longitudes):
    lat, lon = uniform(rng, latitudes), uniform(rng, longitudes)
    height = uniform(rng, (-100, 3000))
    to, back = molodensky_to_wgs84(datum)

    expected_lon, expected_lat, expected_h = peer(to, DEGREES).transform(lon, lat, height)
    got_lat, got_lon, got_h = graticule.Transformer(
        {"system": "geodetic", "datum": datum}, "geodetic").transform(lat, lon, height,
                                                                      errcheck=True)
    assert metres_apart(expected_lat, expected_lon, got_lat, got_lon).max() < MILLIMETRE
    assert np.abs(got_h - expected_h).max() < MILLIMETRE

    expected_lon, expected_lat, expected_h = peer(back, DEGREES).transform(lon, lat, height)
    got_lat, got_lon, got_h = graticule.Transformer(
        "geodetic", {"system": "geodetic", "datum": datum}).transform(lat, lon, height,
                                                                      errcheck=True)
    assert metres_apart(expected_lat, expected_lon, got_lat, got_lon).max() < MILLIMETRE
    assert np.abs(got_h - expected_h).max() < MILLIMETRE


def test_datum_shift_then_projection_agrees_with_proj(rng):
    lat, lon = uniform(rng, (30, 48)), uniform(rng, (-96, -90))
    to, _ = molodensky_to_wgs84("NAS-C")
    expected_e, expected_n, _ = peer(to, "+proj=utm +zone=15 +ellps=WGS84").transform(
        lon, lat, np.zeros_like(lat))
    easting, northing, zone, hemisphere = graticule.Transformer(
        graticule.System("geodetic", datum="NAS-C"), "utm").transform(lat, lon, errcheck=True)
    assert set(zone.tolist()) == {15} and set(hemisphere.tolist()) == {"N"}
    assert np.abs(easting - expected_e).max() < MILLIMETRE
    assert np.abs(northing - expected_n).max() < MILLIMETRE


def test_always_xy_takes_and_gives_longitude_first(rng):
    lat, lon = uniform(rng, (15, 65)), uniform(rng, (-135, -57))
    _, system, definition, _, _ = PROJECTIONS[0]
    xy = graticule.Transformer("geodetic", system, always_xy=True)
    easting, northing = xy.transform(lon, lat)
    expected_e, expected_n = peer(definition).transform(lon, lat)
    assert np.abs(easting - expected_e).max() < MILLIMETRE
    back_lon, back_lat = graticule.Transformer(system, "geodetic", always_xy=True).transform(
        easting, northing)
    assert metres_apart(lat, lon, back_lat, back_lon).max() < MILLIMETRE
