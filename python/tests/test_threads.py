"""One transformer used from many threads, and the array interface's own
threads, give the arrays one thread gives."""

import threading

import numpy as np
import pytest

import graticule

PYTHON_THREADS = 8


@pytest.mark.parametrize("source, target", [
    ("geodetic", "utm"),
    ({"system": "geodetic", "datum": "NAS-C"}, graticule.System("mgrs", precision=4)),
])
def test_python_threads_on_one_transformer_give_the_same_arrays(rng, source, target):
    lat, lon = rng.uniform(-80, 84, 100000), rng.uniform(-180, 180, 100000)
    transformer = graticule.Transformer(source, target)
    expected = transformer.transform(lat, lon)
    results = [None] * PYTHON_THREADS
    start = threading.Barrier(PYTHON_THREADS)

    def work(slot):
        start.wait()
        results[slot] = transformer.transform(lat, lon)

    threads = [threading.Thread(target=work, args=(slot,)) for slot in range(PYTHON_THREADS)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for result in results:
        for got, want in zip(result, expected):
            np.testing.assert_array_equal(got, want)


@pytest.mark.parametrize("threads", [0, 2, 7])
def test_the_array_interfaces_threads_give_the_same_arrays(rng, threads):
    lat, lon = rng.uniform(-80, 84, 50001), rng.uniform(-180, 180, 50001)
    lat[::97] = np.nan
    transformer = graticule.Transformer("geodetic", "utm")
    expected = transformer.transform_with_status(lat, lon)
    got = transformer.transform_with_status(lat, lon, threads=threads)
    for a, b in zip(got.coordinates, expected.coordinates):
        np.testing.assert_array_equal(a, b)
    np.testing.assert_array_equal(got.return_codes, expected.return_codes)
    np.testing.assert_array_equal(got.input_status, expected.input_status)
