"""Shared set-up of the Python tests: the package under test, seeded random
points and the peers' transformers."""

import os

import numpy as np
import pytest

import graticule

# Worker processes the tests start (Dask) import the same build of the
# package as this process.
_package_parent = os.path.dirname(os.path.dirname(os.path.abspath(graticule.__file__)))
os.environ["PYTHONPATH"] = os.pathsep.join(
    [_package_parent] + [p for p in os.environ.get("PYTHONPATH", "").split(os.pathsep) if p])


@pytest.fixture
def rng():
    return np.random.default_rng(20261221)


def metres_apart(lat1, lon1, lat2, lon2):
    """Distances in metres between nearby geodetic points (degrees), on a
    sphere of the earth's size: enough to hold differences to a millimetre."""
    radius = 6371000.0
    dlat = np.radians(np.asarray(lat2) - np.asarray(lat1))
    dlon = np.radians((np.asarray(lon2) - np.asarray(lon1) + 180.0) % 360.0 - 180.0)
    return radius * np.hypot(dlat, dlon * np.cos(np.radians(lat1)))
