"""What the package refuses, and how failing points come back."""

import numpy as np
import pytest

import graticule

RC_INPUT_ERROR, RC_OUTPUT_ERROR = 0x2, 0x8
STATUS_LATITUDE, STATUS_LONGITUDE, STATUS_STRING = 0x10000000, 0x20000000, 0x8000


@pytest.fixture(scope="module")
def to_utm():
    return graticule.Transformer("geodetic", "utm")


@pytest.mark.parametrize("make, error, words", [
    (lambda: graticule.System("no-such-system"), ValueError, "unknown system 'no-such-system'"),
    (lambda: graticule.System("ZZ"), ValueError, "unknown system"),
    (lambda: graticule.System(5), TypeError, "named by a string"),
    (lambda: graticule.System("lcc", meridian=3), ValueError,
     "lcc has no parameter 'meridian'; it takes: origin_latitude, central_meridian"),
    (lambda: graticule.System("mgrs", zone=3), ValueError, "mgrs takes no parameters"),
    (lambda: graticule.System("lcc", central_meridian="west"), ValueError, "takes a number"),
    (lambda: graticule.System("lcc", central_meridian=float("nan")), ValueError, "finite"),
    (lambda: graticule.System("utm", zone=3.5), ValueError, "zone takes an integer"),
    (lambda: graticule.System("geodetic", height="sea"), ValueError, "none, ellipsoid, geoid"),
    (lambda: graticule.System("utm", precision=3), ValueError, "precision is for MGRS"),
    (lambda: graticule.System("mgrs", precision=6), ValueError, "precision is 0 to 5"),
    (lambda: graticule.System("utm", datum=""), ValueError, "datum code"),
    (lambda: graticule.System.of({"datum": "WGE"}), ValueError, "under 'system'"),
    (lambda: graticule.System.of(3.0), TypeError, "a name, a dict"),
    (lambda: graticule.Transformer("geodetic", {"system": "utm", "datum": "NOPE"}), ValueError,
     "unknown datum 'NOPE' of the target"),
    (lambda: graticule.Transformer({"system": "utm", "datum": "NOPE"}, "geodetic"), ValueError,
     "unknown datum 'NOPE' of the source"),
])
def test_bad_systems_datums_and_parameters_raise_clearly(make, error, words):
    with pytest.raises(error, match=words):
        make()


def test_parameters_the_system_refuses_raise_with_the_engines_text():
    # Refused when the transform is made, or by every point it converts.
    with pytest.raises(ValueError, match="Invalid 1st Standard Parallel"):
        graticule.Transformer("geodetic", graticule.System("lcc", std_parallel_1=95)) \
            .transform(40.0, -100.0, errcheck=True)


@pytest.mark.parametrize("target", ["utm", "geodetic", "geocentric", "mgrs"])
@pytest.mark.parametrize("lat, lon, status", [
    (np.nan, 10.0, STATUS_LATITUDE),
    (10.0, np.nan, STATUS_LONGITUDE),
    (95.0, 10.0, STATUS_LATITUDE),
    (-90.5, 10.0, STATUS_LATITUDE),
    (10.0, 361.0, STATUS_LONGITUDE),
    (np.inf, -np.inf, STATUS_LATITUDE | STATUS_LONGITUDE),
])
def test_geodetic_points_out_of_range_fail_on_every_target(target, lat, lon, status):
    result = graticule.Transformer("geodetic", target).transform_with_status([lat], [lon])
    assert result.return_codes[0] == RC_INPUT_ERROR
    assert result.input_status[0] == status
    assert result.message(0).startswith("Input Geodetic Coordinates:")
    first = result.coordinates[0]
    assert first[0] == "" if first.dtype.kind == "U" else np.isnan(first[0])


def test_mixed_points_convert_alone_and_failures_are_nan(to_utm, rng):
    lat, lon = rng.uniform(-80, 84, 50), rng.uniform(-180, 180, 50)
    bad = np.zeros(50, bool)
    bad[[3, 17, 18, 40]] = True
    lat[[3, 40]] = np.nan
    lat[17] = 86.0  # beyond UTM: refused by the output side
    lon[18] = 1000.0
    easting, northing, zone, hemisphere = to_utm.transform(lat, lon)
    alone = to_utm.transform(lat[~bad], lon[~bad])
    for got, want in zip((easting, northing, zone, hemisphere), alone):
        np.testing.assert_array_equal(got[~bad], want)
    assert np.isnan(easting[bad]).all() and np.isnan(northing[bad]).all()
    assert (zone[bad] == 0).all() and (hemisphere[bad] == "").all()

    result = to_utm.transform_with_status(lat, lon)
    np.testing.assert_array_equal(result.failed, bad)
    assert result.return_codes[17] == RC_OUTPUT_ERROR
    assert "Output UTM Coordinates" in result.message(17)
    assert result.message(0) == ""

    with pytest.raises(graticule.TransformError) as raised:
        to_utm.transform(lat, lon, errcheck=True)
    assert raised.value.index == 3
    assert raised.value.input_status == STATUS_LATITUDE
    assert str(raised.value) == "point 3: Input Geodetic Coordinates: Latitude out of range"


def test_empty_arrays_give_empty_arrays(to_utm):
    easting, northing, zone, hemisphere = to_utm.transform([], np.array([]), errcheck=True)
    assert easting.shape == northing.shape == zone.shape == hemisphere.shape == (0,)
    assert (easting.dtype, zone.dtype, hemisphere.dtype.kind) == (np.float64, np.int32, "U")
    (strings,) = graticule.Transformer("geodetic", "mgrs").transform(np.empty((0, 3)),
                                                                   np.empty((0, 3)))
    assert strings.shape == (0, 3)


@pytest.mark.parametrize("arguments, words", [
    (([1.0],), "take latitude, longitude and optionally height"),
    (([1.0], [2.0], [3.0], [4.0]), "got 4 arrays"),
    (([1.0, 2.0], [1.0, 2.0, 3.0]), "shapes that do not match"),
    ((np.zeros((2, 3)), np.zeros(2)), "shapes that do not match"),
])
def test_wrong_counts_and_shapes_raise(to_utm, arguments, words):
    with pytest.raises(ValueError, match=words):
        to_utm.transform(*arguments)


@pytest.mark.parametrize("latitudes", [
    np.array(["10.0"]),
    np.array([b"10"]),
    np.array([1 + 2j]),
    np.array([True]),
    np.array([10.0], dtype=object),
    np.array(["2020-01-01"], dtype="datetime64[D]"),
])
def test_arrays_of_the_wrong_type_raise(to_utm, latitudes):
    with pytest.raises(TypeError, match="latitude must be numbers"):
        to_utm.transform(latitudes, [10.0])


def test_utm_strings_in_number_columns_raise():
    with pytest.raises(TypeError, match="hemisphere must be strings"):
        graticule.Transformer("utm", "geodetic").transform([5e5], [4e6], [17], [1])


def test_numbers_of_any_layout_and_width_convert_alike(to_utm, rng):
    lat = rng.uniform(-80, 84, (40, 30))
    lon = rng.uniform(-180, 180, (40, 30))
    expected = to_utm.transform(lat, lon)
    layouts = {
        "fortran": (np.asfortranarray(lat), np.asfortranarray(lon)),
        "strided": (np.repeat(lat, 2, axis=1)[:, ::2], np.repeat(lon, 2, axis=1)[:, ::2]),
        "transposed": (lat.T.copy().T, lon.T.copy().T),
        "big_endian": (lat.astype(">f8"), lon.astype(">f8")),
    }
    for name, (a, b) in layouts.items():
        for got, want in zip(to_utm.transform(a, b), expected):
            np.testing.assert_array_equal(got, want, err_msg=name)
    integers = to_utm.transform(np.array([40, -33]), np.array([-80, 151], dtype=np.int16))
    floats = to_utm.transform([40.0, -33.0], [-80.0, 151.0])
    for got, want in zip(integers, floats):
        np.testing.assert_array_equal(got, want)
    single = to_utm.transform(lat.astype(np.float32), lon.astype(np.float32))
    for got, want in zip(single, to_utm.transform(lat.astype(np.float32).astype(np.float64),
                                                 lon.astype(np.float32).astype(np.float64))):
        np.testing.assert_array_equal(got, want)


@pytest.mark.parametrize("text, status", [
    ("33UXP" + "0" * 16, STATUS_STRING),      # longer than a record holds
    ("33UXP\u00e90000000000", STATUS_STRING),  # not ASCII
    ("", STATUS_STRING),
    ("not a reference", STATUS_STRING),
])
def test_strings_no_record_holds_fail_as_invalid(text, status):
    result = graticule.Transformer("mgrs", "geodetic").transform_with_status(np.array([text]))
    assert result.return_codes[0] & RC_INPUT_ERROR
    assert result.input_status[0] & status
    assert result.message(0) == "Input MGRS Coordinates: Invalid MGRS String"
    assert np.isnan(result.coordinates[0][0])


@pytest.mark.parametrize("zone, hemisphere, words", [
    (0, "N", "Invalid Zone"),
    (61, "N", "Invalid Zone"),
    (np.nan, "N", "Invalid Zone"),
    (17, "X", "Invalid Hemisphere"),
    (17, "North", "Invalid Hemisphere"),
    (17, "", "Invalid Hemisphere"),
])
def test_utm_zones_and_hemispheres_the_engine_refuses(zone, hemisphere, words):
    result = graticule.Transformer("utm", "geodetic").transform_with_status(
        [500000.0], [4000000.0], np.array([zone]), np.array([hemisphere]))
    assert result.return_codes[0] & RC_INPUT_ERROR
    assert words in result.message(0)


def test_threads_must_be_a_count(to_utm):
    for threads in (-1, 1.5, True):
        with pytest.raises(ValueError, match="threads is a count"):
            to_utm.transform([1.0], [2.0], threads=threads)
