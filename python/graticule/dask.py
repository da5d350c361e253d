"""Conversions of Dask DataFrames, partition by partition.

    >>> import dask.dataframe as dd
    >>> import graticule.dask
    >>> ddf = dd.read_parquet("points.parquet")
    >>> utm = graticule.dask.transform(ddf, "geodetic", "utm",
    ...                                columns=["lat", "lon"],
    ...                                out=["easting", "northing", "zone", "hemisphere"])
    >>> utm.compute()

The transformer travels to the workers as its systems and options, never as
a pointer, and each worker process prepares it once and keeps it for every
partition it converts.
"""

from ._systems import System
from ._transformer import Transformer, _cached_transformer


def _convert_partition(partition, transformer, columns, out, errcheck, threads):
    return transformer.transform_frame(partition, columns, out, errcheck=errcheck,
                                       threads=threads)


def transform(ddf, source, target, columns=None, out=None, *, always_xy=False, data_dir=None,
              errcheck=False, threads=1):
    """Applies ``Transformer(source, target)`` to a Dask DataFrame with
    ``map_partitions``; returns the DataFrame with the output columns added.

    ``source``, ``target``, ``always_xy`` and ``data_dir`` are as for
    :class:`graticule.Transformer` (a Transformer may be given as ``source``
    with ``target`` None). ``columns`` and ``out`` name the input and output
    columns as :meth:`graticule.Transformer.transform_frame` takes them;
    ``errcheck`` and ``threads`` apply within each partition.
    """
    if isinstance(source, Transformer):
        if target is not None:
            raise ValueError("give a Transformer alone, or source and target systems")
        transformer = source
    else:
        transformer = _cached_transformer(System.of(source), System.of(target), bool(always_xy),
                                          data_dir)
    # The output columns' names and types, from the empty frame Dask keeps.
    meta = _convert_partition(ddf._meta, transformer, columns, out, False, 1)
    return ddf.map_partitions(_convert_partition, transformer, columns, out, errcheck, threads,
                              meta=meta)

