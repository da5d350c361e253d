"""Coordinate conversion between 32 systems and across datums, over numpy
arrays.

    >>> import graticule
    >>> t = graticule.Transformer("geodetic", "utm")
    >>> easting, northing, zone, hemisphere = t.transform(lat, lon)

:class:`Transformer` converts arrays of points from one :class:`System` to
another; :func:`systems`, :func:`datums` and :func:`ellipsoids` list what the
engine knows; :mod:`graticule.dask` applies a conversion to a Dask DataFrame.
Names of systems and parameters, and units, are those of the ``graticule``
command: degrees for angles, metres for lengths.
"""

from ._data import data_directory, default_data_directory
from ._systems import System, datums, ellipsoids, systems
from ._transformer import Transformer, TransformError, TransformResult

__version__ = "0.1.0"

__all__ = ["System", "Transformer", "TransformError", "TransformResult", "data_directory",
           "default_data_directory", "datums", "ellipsoids", "systems"]
