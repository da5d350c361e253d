"""The package against the C array interface called directly (ctypes on the
same shared library, records as numpy structured arrays): identical values,
status words and return codes."""

import ctypes

import numpy as np
import pytest

import graticule

GEODETIC, MGRS, UTM, LAMBERT = 0, 4, 5, 17


class Side(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("parameters", ctypes.c_void_p),
                ("datum", ctypes.c_char_p)]


class Arrays(ctypes.Structure):
    _fields_ = [("count", ctypes.c_size_t), ("input", ctypes.c_void_p),
                ("output", ctypes.c_void_p), ("input_status", ctypes.c_void_p),
                ("output_status", ctypes.c_void_p), ("return_codes", ctypes.c_void_p),
                ("accuracy", ctypes.c_void_p), ("input_heights", ctypes.c_void_p),
                ("output_heights", ctypes.c_void_p)]


# The engine's coordinate records (engine.h) as numpy types.
GEODETIC_RECORD = np.dtype([("longitude", "f8"), ("latitude", "f8"), ("height", "f8")])
UTM_RECORD = np.dtype([("easting", "f8"), ("northing", "f8"), ("zone", "i4"),
                       ("hemisphere", "S1")], align=True)
MGRS_RECORD = np.dtype([("string", "S21")])
# Lambert_Conformal_Conic_Params inside the 64-byte parameter union.
LAMBERT_PARAMETERS = np.dtype({"names": ["origin_latitude", "central_meridian",
                                         "std_parallel_1", "std_parallel_2",
                                         "false_easting", "false_northing"],
                               "formats": ["f8"] * 6, "itemsize": 64})


@pytest.fixture(autouse=True)
def package_data():
    # The package opens its data first, setting the data variables that a
    # context opened on no directory reads.
    graticule.Transformer("geodetic", "geodetic")


def library():
    """The shared library the extension module has loaded."""
    with open("/proc/self/maps") as maps:
        for line in maps:
            path = line.split()[-1]
            if "libgraticule.so" in path:
                lib = ctypes.CDLL(path)
                break
        else:
            pytest.skip("libgraticule is not loaded from a file")
    lib.graticule_context_open.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
    lib.graticule_transform_create.argtypes = [ctypes.c_void_p, ctypes.POINTER(Side),
                                               ctypes.POINTER(Side), ctypes.c_int32,
                                               ctypes.c_void_p, ctypes.c_void_p]
    lib.graticule_convert.argtypes = [ctypes.c_void_p, ctypes.POINTER(Arrays)]
    lib.graticule_convert.restype = ctypes.c_uint32
    lib.graticule_record_size.argtypes = [ctypes.c_int]
    lib.graticule_record_size.restype = ctypes.c_size_t
    lib.graticule_transform_free.argtypes = [ctypes.c_void_p]
    lib.graticule_context_close.argtypes = [ctypes.c_void_p]
    return lib


def convert_in_c(source, target, records, output_dtype, source_parameters=None,
                 target_parameters=None, precision=5):
    """One graticule_convert call over packed records; returns the output
    records, status words and return codes."""
    lib = library()
    for type_, dtype in ((source, records.dtype), (target, output_dtype)):
        assert lib.graticule_record_size(type_) == dtype.itemsize
    context = ctypes.c_void_p()
    directory = graticule.data_directory()
    assert lib.graticule_context_open(None if directory is None else directory.encode(),
                                      ctypes.byref(context)) == 0
    sides = [Side(type_, None if p is None else p.ctypes.data, None)
             for type_, p in ((source, source_parameters), (target, target_parameters))]
    transform = ctypes.c_void_p()
    status = np.zeros(2, np.uint32)
    assert lib.graticule_transform_create(context, ctypes.byref(sides[0]),
                                          ctypes.byref(sides[1]), precision,
                                          status.ctypes.data, ctypes.byref(transform)) == 0
    count = records.size
    output = np.zeros(count, output_dtype)
    input_status = np.zeros(count, np.uint32)
    output_status = np.zeros(count, np.uint32)
    codes = np.zeros(count, np.uint32)
    arrays = Arrays(count, records.ctypes.data, output.ctypes.data, input_status.ctypes.data,
                    output_status.ctypes.data, codes.ctypes.data, None)
    lib.graticule_convert(transform, ctypes.byref(arrays))
    lib.graticule_transform_free(transform)
    lib.graticule_context_close(context)
    return output, input_status, output_status, codes


def geodetic_records(lat, lon, height=None):
    records = np.zeros(lat.size, GEODETIC_RECORD)
    records["latitude"] = np.deg2rad(lat)
    records["longitude"] = np.deg2rad(lon)
    records["height"] = 0.0 if height is None else height
    return records


def test_utm_is_the_array_interfaces_own(rng):
    # Valid points and points the UTM module refuses, side by side.
    lat = np.concatenate([rng.uniform(-80, 84, 500), rng.uniform(84.5, 90, 20)])
    lon = rng.uniform(-180, 180, lat.size)
    output, input_status, output_status, codes = convert_in_c(
        GEODETIC, UTM, geodetic_records(lat, lon), UTM_RECORD)
    result = graticule.Transformer("geodetic", "utm").transform_with_status(lat, lon)
    easting, northing, zone, hemisphere = result.coordinates
    ok = (codes & 0xA) == 0
    assert ok.sum() == 500
    np.testing.assert_array_equal(easting[ok], output["easting"][ok])
    np.testing.assert_array_equal(northing[ok], output["northing"][ok])
    np.testing.assert_array_equal(zone[ok], output["zone"][ok])
    np.testing.assert_array_equal(hemisphere[ok], output["hemisphere"][ok].astype("U1"))
    assert np.isnan(easting[~ok]).all() and (zone[~ok] == 0).all()
    np.testing.assert_array_equal(result.input_status, input_status)
    np.testing.assert_array_equal(result.output_status, output_status)
    np.testing.assert_array_equal(result.return_codes, codes)


def test_lambert_parameters_and_inverse_are_the_array_interfaces_own(rng):
    parameters = np.zeros(1, LAMBERT_PARAMETERS)
    values = {"origin_latitude": 23.0, "central_meridian": -96.0, "std_parallel_1": 33.0,
              "std_parallel_2": 45.0, "false_easting": 1e6, "false_northing": 5e5}
    for name, value in values.items():
        parameters[name] = np.deg2rad(value) if "false" not in name else value
    system = graticule.System("lcc", **values)

    lat, lon = rng.uniform(15, 65, 500), rng.uniform(-135, -57, 500)
    grid_record = np.dtype([("easting", "f8"), ("northing", "f8")])
    output, _, _, codes = convert_in_c(GEODETIC, LAMBERT, geodetic_records(lat, lon),
                                       grid_record, target_parameters=parameters)
    easting, northing = graticule.Transformer("geodetic", system).transform(lat, lon)
    assert (codes == 0).all()
    np.testing.assert_array_equal(easting, output["easting"])
    np.testing.assert_array_equal(northing, output["northing"])

    back, _, _, codes = convert_in_c(LAMBERT, GEODETIC, output, GEODETIC_RECORD,
                                     source_parameters=parameters)
    back_lat, back_lon = graticule.Transformer(system, "geodetic").transform(easting, northing)
    np.testing.assert_array_equal(back_lat, np.rad2deg(back["latitude"]))
    np.testing.assert_array_equal(back_lon, np.rad2deg(back["longitude"]))


def test_mgrs_strings_are_the_array_interfaces_own(rng):
    lat, lon = rng.uniform(-80, 84, 300), rng.uniform(-180, 180, 300)
    output, _, _, _ = convert_in_c(GEODETIC, MGRS, geodetic_records(lat, lon), MGRS_RECORD,
                                   precision=4)
    (strings,) = graticule.Transformer("geodetic", graticule.System("mgrs", precision=4)) \
        .transform(lat, lon)
    np.testing.assert_array_equal(strings, output["string"].astype("U20"))

    back, _, _, codes = convert_in_c(MGRS, GEODETIC, output, GEODETIC_RECORD)
    back_lat, back_lon = graticule.Transformer("mgrs", "geodetic").transform(strings)
    assert (codes & 0xA == 0).all()
    np.testing.assert_array_equal(back_lat, np.rad2deg(back["latitude"]))
    np.testing.assert_array_equal(back_lon, np.rad2deg(back["longitude"]))
