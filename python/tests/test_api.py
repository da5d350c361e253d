"""The package's names, listings, shapes of results and round trips."""

import os
import pickle
import shutil

import numpy as np
import pytest

import graticule

pandas = pytest.importorskip("pandas")


def test_systems_list_every_system_with_its_code_and_names():
    rows = graticule.systems(as_frame=False)
    assert len(rows) == 32
    by_use = {row["use_as"]: row for row in rows}
    assert by_use["utm"]["code"] == "UT"
    assert by_use["utm"]["parameters"] == ["zone", "override"]
    assert by_use["utm"]["coordinates"] == ["easting", "northing", "zone", "hemisphere"]
    assert by_use["lcc"]["aliases"] == ["lambert", "lambert-conformal-conic"]
    frame = graticule.systems()
    assert list(frame["use_as"]) == [row["use_as"] for row in rows]


@pytest.mark.parametrize("name", ["lcc", "LCC", "lambert", "Lambert_Conformal_Conic",
                                  "lambert-conformal-conic", "LE", "le"])
def test_a_system_answers_to_its_names_and_code(name):
    system = graticule.System(name)
    assert (system.name, system.type, system.code) == ("lcc", 17, "LE")


def test_every_listed_name_and_code_finds_its_own_system():
    for row in graticule.systems(as_frame=False):
        for name in [row["use_as"], row["code"], *row["aliases"]]:
            assert graticule.System(name).name == row["use_as"], name


def test_datums_and_ellipsoids_list_the_tables():
    datums = graticule.datums()
    nad27 = datums.set_index("code").loc["NAS-C"]
    assert nad27["ellipsoid"] == "CC" and nad27["type"] == "3-param"
    assert (nad27["dx"], nad27["dy"], nad27["dz"]) == (-8.0, 160.0, 176.0)
    assert nad27["south"] < 30 < 45 < nad27["north"]
    ellipsoids = {row["code"]: row for row in graticule.ellipsoids(as_frame=False)}
    assert ellipsoids["WE"]["a"] == 6378137.0
    assert ellipsoids["WE"]["inverse_flattening"] == pytest.approx(298.257223563)


def test_parameters_show_the_defaults_beside_the_given_ones():
    values = graticule.System("lcc", central_meridian=-96, std_parallel_1=33).parameter_values()
    defaults = graticule.System("lcc").parameter_values()
    assert values["central_meridian"] == pytest.approx(-96.0, abs=1e-12)
    assert values["std_parallel_1"] == pytest.approx(33.0, abs=1e-12)
    assert values["std_parallel_2"] == defaults["std_parallel_2"]
    assert graticule.System("geodetic", height="geoid").parameter_values() == {"height_type": 2}


def test_a_dict_a_name_and_a_system_are_the_same_side():
    system = graticule.System("lcc", datum="NAS-C", central_meridian=-96.0)
    assert graticule.System.of({"system": "lcc", "datum": "NAS-C",
                                "central_meridian": -96.0}) == system
    assert graticule.System.of("utm") == graticule.System("UT")
    assert hash(system) == hash(graticule.System("lambert", datum="NAS-C",
                                                 central_meridian=-96.0))
    assert repr(system) == "System('lcc', datum='NAS-C', central_meridian=-96.0)"


def test_transformers_pickle_as_their_systems(rng):
    transformer = graticule.Transformer({"system": "geodetic", "datum": "NAS-C"},
                                        graticule.System("lcc", central_meridian=-96),
                                        always_xy=True)
    copy = pickle.loads(pickle.dumps(transformer))
    assert (copy.source, copy.target, copy.always_xy) == (transformer.source,
                                                           transformer.target, True)
    lon, lat = rng.uniform(-120, -70, 100), rng.uniform(25, 50, 100)
    for got, want in zip(copy.transform(lon, lat), transformer.transform(lon, lat)):
        np.testing.assert_array_equal(got, want)


def test_scalars_give_python_scalars_and_arrays_keep_their_shape():
    transformer = graticule.Transformer("geodetic", "utm")
    easting, northing, zone, hemisphere = transformer.transform(40.446, -79.982)
    assert isinstance(easting, float) and isinstance(zone, int) and hemisphere == "N"
    assert zone == 17
    grid = transformer.transform(np.full((2, 3), 40.446), np.full((2, 3), -79.982))
    assert all(column.shape == (2, 3) for column in grid)
    assert grid[0][1, 2] == easting
    # A scalar broadcasts against the arrays.
    broadcast = transformer.transform(40.446, np.array([-79.982, -79.982]))
    np.testing.assert_array_equal(broadcast[0], [easting, easting])


@pytest.mark.parametrize("target, given_height, names", [
    ("geodetic", False, 2),
    ("geodetic", True, 3),
    ("geocentric", False, 3),
    ("utm", True, 4),
])
def test_geodetic_results_have_a_height_when_the_points_had_one(target, given_height, names):
    transformer = graticule.Transformer("geodetic", target)
    heights = ([100.0],) if given_height else ()
    assert len(transformer.transform([10.0], [20.0], *heights)) == names
    assert len(transformer.output_names(given_height)) == names


def test_string_systems_round_trip_at_their_precision(rng):
    lat, lon = rng.uniform(-80, 84, 200), rng.uniform(-180, 180, 200)
    for precision, digits in [(5, 10), (3, 6), (0, 0)]:
        system = graticule.System("mgrs", precision=precision)
        (strings,) = graticule.Transformer("geodetic", system).transform(lat, lon)
        assert {len(s) for s in strings} == {5 + digits}
    (strings,) = graticule.Transformer("geodetic", "mgrs").transform(lat, lon)
    back_lat, back_lon = graticule.Transformer("mgrs", "geodetic").transform(strings)
    assert np.abs(back_lat - lat).max() < 1e-4
    (as_bytes,) = graticule.Transformer("geodetic", "georef").transform(lat, lon)
    from_bytes = graticule.Transformer("georef", "geodetic").transform(as_bytes.astype("S20"))
    from_text = graticule.Transformer("georef", "geodetic").transform(list(as_bytes))
    for got, want in zip(from_bytes, from_text):
        np.testing.assert_array_equal(got, want)


def test_utm_and_ups_round_trip_with_zones_and_hemispheres(rng):
    lat, lon = rng.uniform(-80, 84, 300), rng.uniform(-180, 180, 300)
    easting, northing, zone, hemisphere = graticule.Transformer("geodetic", "utm").transform(
        lat, lon)
    back_lat, back_lon = graticule.Transformer("utm", "geodetic").transform(
        easting, northing, zone, np.char.lower(hemisphere))
    assert np.abs(back_lat - lat).max() < 1e-9
    polar = np.concatenate([rng.uniform(84.5, 90, 50), rng.uniform(-90, -80.5, 50)])
    around = rng.uniform(-180, 180, 100)
    ups = graticule.Transformer("geodetic", "ups").transform(polar, around, errcheck=True)
    assert set(ups[2].tolist()) == {"N", "S"}
    back_lat, _ = graticule.Transformer("ups", "geodetic").transform(*ups, errcheck=True)
    assert np.abs(back_lat - polar).max() < 1e-9


def test_fixed_zone_override_is_honoured():
    transformer = graticule.Transformer("geodetic", graticule.System("utm", zone=18, override=1))
    _, _, zone, _ = transformer.transform([40.0, 40.0], [-79.0, -71.0], errcheck=True)
    assert zone.tolist() == [18, 18]


def test_accuracy_comes_back_on_request():
    transformer = graticule.Transformer({"system": "geodetic", "datum": "NAS-C"}, "utm")
    result = transformer.transform_with_status([40.0, 41.0], [-100.0, -101.0],
                                               accuracy=(1.0, 2.0, 3.0))
    ce90, le90, se90 = result.accuracy
    # The datum's standard errors add to the incoming ones.
    assert (ce90 > 1.0).all() and (le90 > 2.0).all() and (se90 > 3.0).all()
    unknown = transformer.transform_with_status([40.0], [-100.0], accuracy=True)
    assert unknown.accuracy == (-1.0, -1.0, -1.0)
    assert transformer.transform_with_status([40.0], [-100.0]).accuracy is None


def test_pandas_columns_convert_as_arrays(rng):
    frame = pandas.DataFrame({"latitude": rng.uniform(25, 50, 100),
                              "longitude": rng.uniform(-120, -70, 100)})
    frame.loc[5, "latitude"] = None
    nullable = frame.astype("Float64")
    transformer = graticule.Transformer("geodetic", "utm")
    expected = transformer.transform(frame["latitude"].to_numpy(), frame["longitude"].to_numpy())
    for columns in (frame, nullable):
        got = transformer.transform(columns["latitude"], columns["longitude"])
        for a, b in zip(got, expected):
            np.testing.assert_array_equal(a, b)
    converted = transformer.transform_frame(frame)
    assert list(converted.columns) == ["latitude", "longitude", "easting", "northing", "zone",
                                       "hemisphere"]
    np.testing.assert_array_equal(converted["easting"], expected[0])
    assert np.isnan(converted.loc[5, "easting"])
    renamed = transformer.transform_frame(frame, ["latitude", "longitude"],
                                          ["e", "n", "z", "h"])
    assert list(renamed.columns[-4:]) == ["e", "n", "z", "h"]
    with pytest.raises(ValueError, match="out names 2 columns"):
        transformer.transform_frame(frame, out=["e", "n"])


def test_the_data_directory_is_the_argument_then_the_environment_then_the_default(monkeypatch):
    assert graticule.data_directory("/some/where") == "/some/where"
    default = graticule.default_data_directory()
    assert os.path.isfile(os.path.join(default, "ellips.dat"))
    for name in ("ELLIPSOID_DATA", "DATUM_DATA", "GEOID_DATA"):
        monkeypatch.setenv(name, default)
    assert graticule.data_directory() is None
    monkeypatch.delenv("GEOID_DATA")
    assert graticule.data_directory() == default


def test_a_data_directory_that_is_not_there_raises(tmp_path):
    with pytest.raises(ValueError, match="does not exist"):
        graticule.Transformer("geodetic", "utm", data_dir=tmp_path / "missing")


def test_a_copy_of_the_data_converts_as_the_default_does(tmp_path, rng):
    for name in os.listdir(graticule.default_data_directory()):
        if name.endswith((".dat", ".grd")):
            shutil.copy(os.path.join(graticule.default_data_directory(), name), tmp_path)
    lat, lon = rng.uniform(25, 50, 100), rng.uniform(-120, -70, 100)
    source = graticule.System("geodetic", datum="NAS-C")
    copied = graticule.Transformer(source, "mgrs", data_dir=tmp_path).transform(lat, lon)
    default = graticule.Transformer(source, "mgrs").transform(lat, lon)
    np.testing.assert_array_equal(copied[0], default[0])


@pytest.mark.parametrize("source, target", [
    ("geodetic", "utm"),
    ({"system": "geodetic", "datum": "NAS-C"}, "geocentric"),
    ("geodetic", graticule.System("lcc", central_meridian=-96)),
])
def test_vectorized_transformers_agree_with_the_default_code(rng, source, target):
    # Valid points with hostile ones among them: the statuses must be the
    # same, the values within nanometres.
    lat = np.concatenate([rng.uniform(-80, 84, 2000), [91.0, np.nan, -90.0, 0.0, np.inf]])
    lon = np.concatenate([rng.uniform(-179, 179, 2000), [0.0, 0.0, 0.0, np.nan, 0.0]])
    plain = graticule.Transformer(source, target).transform_with_status(lat, lon)
    vector = graticule.Transformer(source, target, vectorize=True)
    fast = vector.transform_with_status(lat, lon)
    np.testing.assert_array_equal(fast.input_status, plain.input_status)
    np.testing.assert_array_equal(fast.output_status, plain.output_status)
    np.testing.assert_array_equal(fast.return_codes, plain.return_codes)
    for got, want in zip(fast.coordinates, plain.coordinates):
        if got.dtype.kind == "f":
            np.testing.assert_allclose(got, want, rtol=0, atol=1e-8)
        else:
            np.testing.assert_array_equal(got, want)
    copy = pickle.loads(pickle.dumps(vector))
    assert copy.vectorize and "vectorize=True" in repr(copy)
