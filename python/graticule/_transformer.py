"""Transformers: a prepared conversion applied to arrays of points."""

import functools
import numbers

import numpy as np

from . import _data
from . import _graticule
from ._systems import System

_ERRORS = _graticule.RC_INPUT_ERROR | _graticule.RC_OUTPUT_ERROR
_WARNINGS = _graticule.RC_INPUT_WARNING | _graticule.RC_OUTPUT_WARNING
_DEFAULT_PRECISION = 5
# Zones the engine refuses, for zone values no integer holds.
_NO_ZONE = -1
_ZONE_LIMIT = 1000000
_INPUT, _OUTPUT = 0, 1


class TransformError(ValueError):
    """A point failed in a transform with ``errcheck=True``.

    ``index`` is the first failing point's position in the flattened input,
    ``message`` the engine's text; ``input_status``, ``output_status`` and
    ``return_code`` its status words and return code."""

    def __init__(self, index, message, input_status, output_status, return_code):
        super().__init__(f"point {index}: {message}")
        self.index = index
        self.message = message
        self.input_status = input_status
        self.output_status = output_status
        self.return_code = return_code


class TransformResult:
    """What :meth:`Transformer.transform_with_status` returns.

    ``coordinates``: the tuple :meth:`Transformer.transform` returns.
    ``input_status``, ``output_status``: each point's status word of each side
    (``GRATICULE_STATUS_*`` bits, uint32). ``return_codes``: each point's
    return code (``GRATICULE_RC_*`` bits; 0 converted cleanly, the warning
    bits converted with a warning, the error bits failed). ``accuracy``:
    (CE90, LE90, SE90) arrays in metres, -1 unknown, when asked for, else
    None."""

    def __init__(self, transformer, coordinates, input_status, output_status, return_codes,
                 accuracy):
        self._transformer = transformer
        self.coordinates = coordinates
        self.input_status = input_status
        self.output_status = output_status
        self.return_codes = return_codes
        self.accuracy = accuracy

    @property
    def failed(self):
        """True where the point failed (its coordinates are NaN or empty)."""
        return (np.asarray(self.return_codes) & _ERRORS) != 0

    def message(self, index):
        """The engine's text of a point's errors and warnings ('' when it
        converted cleanly); ``index`` as the arrays are indexed."""
        return self._transformer._message(np.asarray(self.input_status)[index],
                                          np.asarray(self.output_status)[index],
                                          np.asarray(self.return_codes)[index])

    def __repr__(self):
        return (f"TransformResult(coordinates={self.coordinates!r}, "
                f"return_codes={self.return_codes!r})")


def _from_pandas(value):
    # A pandas Series or Index of numbers (nullable ones too) as float64 with
    # NaN for missing values.
    if isinstance(value, np.ndarray) or not hasattr(value, "to_numpy"):
        return value
    kind = getattr(getattr(value, "dtype", None), "kind", "O")
    if kind in "iuf":
        return value.to_numpy(dtype=np.float64, na_value=np.nan)
    return value.to_numpy()


def _number_array(value, what):
    array = np.asarray(_from_pandas(value))
    if array.dtype.kind not in "iuf":
        raise TypeError(f"{what} must be numbers (integer or float), not {array.dtype}")
    return array


def _text_array(value, what):
    array = np.asarray(_from_pandas(value))
    if array.dtype.kind == "O":
        array = array.astype(str)
    if array.dtype.kind not in "US":
        raise TypeError(f"{what} must be strings, not {array.dtype}")
    return array


def _flat(array, shape, dtype=None):
    # One contiguous, native-order column of the broadcast shape.
    dtype = array.dtype.newbyteorder("=") if dtype is None else dtype
    return np.ascontiguousarray(np.broadcast_to(array, shape), dtype=dtype).reshape(-1)


def _zones(array, shape):
    zones = _flat(array, shape, np.float64)
    whole = np.isfinite(zones) & (zones == np.floor(zones)) & (np.abs(zones) <= _ZONE_LIMIT)
    return np.where(whole, zones, _NO_ZONE).astype(np.int32)


def _hemispheres(array, shape):
    # 'N' or 'S' (either case) as the character's code; anything else is 0,
    # which the engine refuses with its hemisphere message.
    if array.dtype.kind == "S":
        array = np.char.decode(array, "latin-1")
    text = _flat(array, shape)
    width = text.dtype.itemsize // 4
    if width == 0:
        return np.zeros(text.shape, np.uint8)
    characters = text.view(np.uint32).reshape(-1, width)
    first = characters[:, 0]
    single = first != 0
    if width > 1:
        single &= characters[:, 1] == 0
    upper = np.where((first >= ord("a")) & (first <= ord("z")), first - 32, first)
    return np.where(single & (upper < 128), upper, 0).astype(np.uint8)


def _outputs(columns, shape):
    if shape == ():
        return tuple(column.reshape(())[()].item() for column in columns)
    return tuple(column.reshape(shape) for column in columns)


def _threads(threads):
    if threads is None:
        return 1
    if isinstance(threads, bool) or not isinstance(threads, numbers.Integral) or threads < 0:
        raise ValueError(f"threads is a count of threads (0: one per core), not {threads!r}")
    return int(threads)


class Transformer:
    """A prepared conversion from one coordinate system to another.

    ``source`` and ``target`` are each a :class:`System`, a system name or
    code alone (``"geodetic"``, ``"utm"``, ``"MG"``: WGS 84 and the engine's
    default parameters) or a dict of System's arguments
    (``{"system": "lcc", "datum": "NAS-C", "central_meridian": -96}``).

    Geodetic coordinates are in the converter's order, latitude, longitude
    and height (degrees and metres); ``always_xy=True`` takes and gives
    longitude first, as pyproj's option of that name. ``data_dir`` is the
    directory of the data files (see :func:`graticule.data_directory`).
    ``vectorize=True`` converts with the processor's vector instructions
    where the conversion has them (UTM, Transverse Mercator, Mercator,
    Lambert, geocentric, three-parameter datum shifts): several times
    faster, with coordinates within 1e-9 m and 1e-15 rad of the default
    code's and the same statuses; by default every value is bit for bit
    what the engine's one-point ``Convert`` gives.

    A Transformer may be used from any number of threads at once; it pickles
    as its systems and options and is made again where it is unpickled.

    >>> t = Transformer("geodetic", "utm")
    >>> easting, northing, zone, hemisphere = t.transform(40.446, -79.982)
    >>> zone, hemisphere
    (17, 'N')

    Raises ValueError, with the engine's text, for an unknown system or
    datum or for parameters the system refuses.
    """

    def __init__(self, source, target, *, always_xy=False, data_dir=None, vectorize=False):
        self.source = System.of(source)
        self.target = System.of(target)
        self.always_xy = bool(always_xy)
        self.data_dir = data_dir
        self.vectorize = bool(vectorize)
        context = _data.context(data_dir)
        precision = self.target.precision
        made, rc, source_status, target_status = _graticule.create_transform(
            context, self.source.type, self.source.record(), self.source.datum,
            self.target.type, self.target.record(), self.target.datum,
            _DEFAULT_PRECISION if precision is None else precision)
        if made is None:
            raise ValueError(self._creation_error(rc, source_status, target_status))
        if self.vectorize:
            made.set_vector_level(_graticule.VECTOR_BEST)
        self._transform = made

    def _creation_error(self, rc, source_status, target_status):
        texts = []
        sides = ((_graticule.RC_INPUT_ERROR, "source", self.source, _INPUT, source_status),
                 (_graticule.RC_OUTPUT_ERROR, "target", self.target, _OUTPUT, target_status))
        for bit, role, system, direction, status in sides:
            if not rc & bit:
                continue
            if status:
                texts.append(_graticule.status_text(system.type, direction, status))
            elif rc & _graticule.RC_INVALID_INDEX and system.datum is not None:
                texts.append(f"unknown datum {system.datum!r} of the {role} "
                             f"(graticule.datums() lists them)")
        texts.append(_graticule.return_code_text(rc))
        return "cannot convert from {} to {}: {}".format(self.source, self.target,
                                                         "; ".join(texts))

    def _message(self, input_status, output_status, return_code):
        # The converter's words for a point: the failing side's status, then
        # errors of the datum or geoid module, or the sides' warnings.
        return_code = int(return_code)
        texts = []
        if return_code & _ERRORS:
            if return_code & _graticule.RC_INPUT_ERROR:
                texts.append(_graticule.status_text(self.source.type, _INPUT, int(input_status)))
            else:
                texts.append(_graticule.status_text(self.target.type, _OUTPUT,
                                                    int(output_status)))
            module_bits = return_code & ~(_ERRORS | _WARNINGS)
            if module_bits:
                texts.append(_graticule.return_code_text(module_bits))
        else:
            if return_code & _graticule.RC_INPUT_WARNING:
                texts.append(_graticule.status_text(self.source.type, _INPUT, int(input_status)))
            if return_code & _graticule.RC_OUTPUT_WARNING:
                texts.append(_graticule.status_text(self.target.type, _OUTPUT,
                                                    int(output_status)))
        return "; ".join(text for text in texts if text)

    def _columns(self, coordinates):
        """The source's columns, flat and typed for the extension, and the
        broadcast shape of the points."""
        source = self.source
        names = source.coordinates
        count = len(coordinates)
        if source.shape == "geodetic":
            if count not in (2, 3):
                raise ValueError("geodetic points take latitude, longitude and optionally "
                                 f"height{' (longitude first)' if self.always_xy else ''}; "
                                 f"got {count} arrays")
            coordinates = list(coordinates)
            if self.always_xy:
                coordinates[0], coordinates[1] = coordinates[1], coordinates[0]
        elif count != len(names):
            raise ValueError(f"{source.name} points take {len(names)} arrays "
                             f"({', '.join(names)}); got {count}")
        arrays = []
        for name, value in zip(names, coordinates):
            if name in ("hemisphere", source.name):
                arrays.append(_text_array(value, name))
            else:
                arrays.append(_number_array(value, name))
        try:
            shape = np.broadcast_shapes(*(array.shape for array in arrays))
        except ValueError:
            raise ValueError("the coordinate arrays have shapes that do not match: "
                             + ", ".join(str(array.shape) for array in arrays)) from None
        columns = []
        for name, array in zip(names, arrays):
            if name == "zone":
                columns.append(_zones(array, shape))
            elif name == "hemisphere":
                columns.append(_hemispheres(array, shape))
            elif name == source.name:
                columns.append(_flat(array, shape))
            else:
                columns.append(_flat(array, shape, np.float64))
        if source.shape == "geodetic" and count == 2:
            columns.append(None)
        return columns, shape

    def _accuracy(self, accuracy, shape):
        if accuracy is None or accuracy is False:
            return None
        if accuracy is True:
            accuracy = (-1.0, -1.0, -1.0)
        if len(accuracy) != 3:
            raise ValueError("accuracy is True or (CE90, LE90, SE90) in metres")
        return [_flat(_number_array(value, "accuracy"), shape, np.float64) for value in accuracy]

    def _run(self, coordinates, accuracy, threads, with_status):
        columns, shape = self._columns(coordinates)
        try:
            accuracy = self._accuracy(accuracy, shape)
        except ValueError:
            raise ValueError("accuracy arrays must match the coordinates' shape") from None
        outputs, input_status, output_status, return_codes, accuracy = self._transform.convert(
            columns, accuracy, _threads(threads), with_status)
        if self.target.shape == "geodetic":
            # Points without a height come back without one, as they came.
            three_dimensional = self.source.shape == "cartesian" or (
                self.source.shape == "geodetic" and len(coordinates) == 3)
            if not three_dimensional:
                outputs = outputs[:2]
            if self.always_xy:
                outputs[0], outputs[1] = outputs[1], outputs[0]
        status = (input_status, output_status, return_codes)
        return shape, outputs, status, accuracy

    def transform(self, *coordinates, errcheck=False, threads=1):
        """Converts arrays of points; returns a tuple of arrays of the
        target's coordinates (Python scalars for scalar input).

        The arrays (numpy arrays, pandas Series, lists or scalars, of one
        shape or shapes that broadcast) are the source's coordinates in order
        (``System.coordinates``):

        - geodetic: latitude, longitude[, height] in degrees and metres
          (longitude first with ``always_xy``); the result has a height when
          the input had one or the source is geocentric or local Cartesian;
        - geocentric, local-cartesian: x, y, z;
        - UTM: easting, northing, zone, hemisphere ('N' or 'S');
        - UPS: easting, northing, hemisphere;
        - MGRS, GEOREF, BNG: one array of strings;
        - every other system: easting, northing.

        A point that fails comes back as NaN (zone 0, empty strings);
        ``errcheck=True`` raises :class:`TransformError` with the first
        failing point's index and the engine's text instead. ``threads``
        splits the points over that many threads (0: one per core).
        The GIL is released while the points convert.
        """
        shape, outputs, (_, _, return_codes), _ = self._run(coordinates, None, threads, False)
        if errcheck:
            self._check(coordinates, shape, return_codes)
        return _outputs(outputs, shape)

    def transform_with_status(self, *coordinates, accuracy=None, threads=1):
        """As :meth:`transform`, with each point's status words and return
        code, and with ``accuracy`` the outgoing 90 % errors: ``True`` (the
        incoming errors unknown) or the incoming (CE90, LE90, SE90) in metres,
        arrays or scalars. Returns a :class:`TransformResult`."""
        shape, outputs, status, accuracy = self._run(coordinates, accuracy, threads, True)
        status = _outputs(status, shape)
        if accuracy is not None:
            accuracy = _outputs(accuracy, shape)
        return TransformResult(self, _outputs(outputs, shape), *status, accuracy)

    def _check(self, coordinates, shape, return_codes):
        failed = np.flatnonzero(return_codes & _ERRORS)
        if not failed.size:
            return
        # The status words of the first failing point alone, converted again.
        index = int(failed[0])
        where = np.unravel_index(index, shape)
        point = [np.broadcast_to(np.asarray(_from_pandas(value)), shape)[where]
                 for value in coordinates]
        _, _, (input_status, output_status, return_code), _ = self._run(point, None, 1, True)
        raise TransformError(index, self._message(input_status[0], output_status[0],
                                                  return_code[0]),
                             int(input_status[0]), int(output_status[0]), int(return_code[0]))

    def _names(self, system, three_dimensional):
        names = list(system.coordinates)
        if system.shape == "geodetic":
            if not three_dimensional:
                names = names[:2]
            if self.always_xy:
                names[0], names[1] = names[1], names[0]
        return names

    def input_names(self, three_dimensional=True):
        """The names of the coordinates transform() takes, in order."""
        return self._names(self.source, three_dimensional)

    def output_names(self, three_dimensional=True):
        """The names of the coordinates transform() returns, in order."""
        return self._names(self.target, three_dimensional)

    def transform_frame(self, frame, columns=None, out=None, *, errcheck=False, threads=1):
        """Converts columns of a pandas DataFrame; returns a copy with the
        output columns added (or replaced).

        ``columns`` names the input columns in the order :meth:`transform`
        takes them (default: :meth:`input_names`, a geodetic height only
        when the frame has a ``height`` column); ``out`` names the output
        columns (default: :meth:`output_names`)."""
        if columns is None:
            three = self.source.shape != "geodetic" or "height" in frame.columns
            columns = self.input_names(three)
        columns = list(columns)
        outputs = self.transform(*(frame[name] for name in columns), errcheck=errcheck,
                                 threads=threads)
        if out is None:
            out = self.output_names(len(outputs) == 3 or self.target.shape != "geodetic")
        out = list(out)
        if len(out) != len(outputs):
            raise ValueError(f"out names {len(out)} columns; the conversion gives "
                             f"{len(outputs)} ({', '.join(self.output_names())})")
        return frame.assign(**{name: values for name, values in zip(out, outputs)})

    def __dask_tokenize__(self):
        return ("graticule.Transformer", self.source._key(), self.target._key(), self.always_xy,
                self.data_dir, self.vectorize)

    def __reduce__(self):
        return (_rebuild_transformer,
                (self.source, self.target, self.always_xy, self.data_dir, self.vectorize))

    def __repr__(self):
        options = ", always_xy=True" if self.always_xy else ""
        options += ", vectorize=True" if self.vectorize else ""
        return f"Transformer({self.source!r}, {self.target!r}{options})"


def _rebuild_transformer(source, target, always_xy, data_dir, vectorize=False):
    return _cached_transformer(source, target, always_xy, data_dir, vectorize)


@functools.lru_cache(maxsize=64)
def _cached_transformer(source, target, always_xy, data_dir, vectorize=False):
    # Unpickled transformers of one conversion share one prepared transform
    # per process (a Dask worker makes each once).
    return Transformer(source, target, always_xy=always_xy, data_dir=data_dir,
                       vectorize=vectorize)

