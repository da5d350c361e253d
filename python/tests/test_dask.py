"""A Dask DataFrame converted on a cluster of two worker processes gives
exactly what one process gives."""

import numpy as np
import pytest

import graticule
import graticule.dask

dd = pytest.importorskip("dask.dataframe")
distributed = pytest.importorskip("distributed")
pandas = pytest.importorskip("pandas")

ROWS = 1_000_000
PARTITIONS = 8


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None, host="127.0.0.1") as cluster:
        with distributed.Client(cluster) as client:
            yield client


def test_two_worker_processes_give_the_single_process_result(client):
    rng = np.random.default_rng(7)
    frame = pandas.DataFrame({"lat": rng.uniform(-80, 84, ROWS),
                              "lon": rng.uniform(-180, 180, ROWS)})
    frame.loc[::1000, "lat"] = np.nan
    source = graticule.System("geodetic", datum="NAS-C")
    out = ["easting", "northing", "zone", "hemisphere"]
    expected = graticule.Transformer(source, "utm").transform_frame(frame, ["lat", "lon"], out)

    ddf = dd.from_pandas(frame, npartitions=PARTITIONS)
    converted = graticule.dask.transform(ddf, source, "utm", columns=["lat", "lon"], out=out)
    assert list(converted.columns) == list(expected.columns)
    result = client.compute(converted).result()
    pandas.testing.assert_frame_equal(result, expected, check_exact=True)

    # Both workers converted partitions, each with the transformer it
    # prepared once from the systems it was sent.
    prepared = client.run(lambda: graticule._transformer._cached_transformer.cache_info().misses)
    assert sorted(prepared.values()) == [1, 1]
