"""Coordinate systems by the converter's names, and the engine's tables."""

import math
import numbers

from . import _data
from . import _graticule

_TABLE = _graticule.systems()

# The coordinates of each shape of record, in the order transform() takes
# and returns them (geodetic: the converter's order, latitude first).
_COORDINATES = {
    "geodetic": ("latitude", "longitude", "height"),
    "cartesian": ("x", "y", "z"),
    "grid": ("easting", "northing"),
    "utm": ("easting", "northing", "zone", "hemisphere"),
    "ups": ("easting", "northing", "hemisphere"),
}

_HEIGHTS = {"none": 0, "0": 0, "ellipsoid": 1, "ellipsoidal": 1, "1": 1,
            "geoid": 2, "msl": 2, "2": 2}

_PRECISION_MAX = 5


def _normal(name):
    # Names are case-insensitive, and underscores and dashes alike.
    return name.strip().lower().replace("_", "-")


_BY_NAME = {}
for _row in _TABLE:
    _BY_NAME[_row["friendly"]] = _row
    for _alias in filter(None, _row["aliases"].split("|")):
        _BY_NAME[_alias] = _row
del _row, _alias

_registry = []


def _registry_rows():
    # The engine's codes and names come with its tables.
    if not _registry:
        _data.initialize()
        _registry.extend(_graticule.registry())
    return _registry


def _find(name):
    if not isinstance(name, str):
        raise TypeError(f"a system is named by a string, not {type(name).__name__}")
    wanted = _normal(name)
    row = _BY_NAME.get(wanted)
    if row is not None:
        return row
    # A registry code is exactly two characters ("UT", "LE").
    if len(wanted) == 2:
        for (code, _), row in zip(_registry_rows(), _TABLE):
            if code.lower() == wanted:
                return row
    raise ValueError(f"unknown system {name!r}; graticule.systems() lists the names")


def _parameter_value(system, name, kind, value):
    """A parameter's value in the units the extension takes, or ValueError."""
    if kind == "height":
        if isinstance(value, str) and value.strip().lower() in _HEIGHTS:
            return float(_HEIGHTS[value.strip().lower()])
        if isinstance(value, numbers.Integral) and not isinstance(value, bool) and 0 <= value <= 2:
            return float(value)
        raise ValueError(f"{system}: {name} is one of none, ellipsoid, geoid (or 0, 1, 2), "
                         f"not {value!r}")
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise ValueError(f"{system}: {name} takes a number, not {value!r}")
    number = float(value)
    if not math.isfinite(number):
        raise ValueError(f"{system}: {name} must be finite, not {value!r}")
    if kind == "integer":
        if number != math.floor(number) or abs(number) > 1000000:
            raise ValueError(f"{system}: {name} takes an integer, not {value!r}")
    return number


class System:
    """One side of a conversion: a coordinate system, its datum, its
    parameters and, for MGRS, GEOREF and British National Grid, the
    precision of the strings it writes.

    ``name`` is the converter's name or registry code of the system
    (``"geodetic"``, ``"utm"``, ``"lcc"``, ``"UT"``, ...; see
    :func:`graticule.systems`). ``datum`` is a datum code of the datum table
    (``"WGE"``, WGS 84, when None; see :func:`graticule.datums`).
    ``precision`` (0 to 5, default 5) is the number of digits per
    coordinate of a string system's output. The parameters are the
    converter's names (``graticule convert --help``): the parameter record's
    fields in lower case, angles in degrees, lengths in metres, for example
    ``central_meridian=-96.0, std_parallel_1=33, std_parallel_2=45``;
    ``zone`` and ``override`` for UTM; ``height="geoid"`` (or
    ``"ellipsoid"``, ``"none"``) for geodetic heights. Parameters not given
    keep the engine's defaults.

    >>> System("lcc", datum="NAS-C", central_meridian=-96.0,
    ...        std_parallel_1=33, std_parallel_2=45)
    System('lcc', datum='NAS-C', central_meridian=-96.0, std_parallel_1=33, std_parallel_2=45)
    """

    def __init__(self, name, datum=None, precision=None, **parameters):
        row = _find(name)
        self._row = row
        if datum is not None and (not isinstance(datum, str) or not datum.strip()):
            raise ValueError(f"a datum is a datum code such as 'WGE', not {datum!r}")
        self.datum = None if datum is None else datum.strip()
        if precision is not None:
            if row["shape"] != "text":
                raise ValueError(f"precision is for MGRS, GEOREF and BNG strings, not {self.name}")
            if (isinstance(precision, bool) or not isinstance(precision, numbers.Integral)
                    or not 0 <= precision <= _PRECISION_MAX):
                raise ValueError(f"precision is 0 to {_PRECISION_MAX}, not {precision!r}")
            precision = int(precision)
        self.precision = precision
        fields = dict(row["parameters"])
        if parameters and not fields:
            raise ValueError(f"{self.name} takes no parameters")
        self.parameters = {}
        for given, value in parameters.items():
            field = given.strip().lower().replace("-", "_")
            if field == "height":
                field = "height_type"
            if field not in fields:
                raise ValueError(f"{self.name} has no parameter {given!r}; it takes: "
                                 + ", ".join(fields))
            _parameter_value(self.name, field, fields[field], value)
            self.parameters[field] = value

    @classmethod
    def of(cls, side):
        """A System from a System, a name, or a dict of the constructor's
        arguments with the name under ``"system"`` (or ``"name"``)."""
        if isinstance(side, System):
            return side
        if isinstance(side, str):
            return cls(side)
        if isinstance(side, dict):
            arguments = dict(side)
            name = arguments.pop("system", None)
            if name is None:
                name = arguments.pop("name", None)
            if name is None:
                raise ValueError("a system given as a dict names it under 'system'")
            return cls(name, **arguments)
        raise TypeError(f"a system is a name, a dict or a graticule.System, "
                        f"not {type(side).__name__}")

    @property
    def name(self):
        """The converter's name of the system."""
        return self._row["friendly"]

    @property
    def type(self):
        """The engine's Coordinate_Type number."""
        return self._row["type"]

    @property
    def shape(self):
        return self._row["shape"]

    @property
    def code(self):
        """The engine's two-letter registry code."""
        return _registry_rows()[self.type][0]

    @property
    def coordinates(self):
        """The names of the coordinates transform() takes and returns for
        this system, in order."""
        if self.shape == "text":
            return (self.name,)
        return _COORDINATES[self.shape]

    def record(self):
        """The parameter record (bytes) for the array interface, or None for
        the engine's defaults."""
        if not self.parameters:
            return None
        kinds = dict(self._row["parameters"])
        values = {name: _parameter_value(self.name, name, kinds[name], value)
                  for name, value in self.parameters.items()}
        return _graticule.parameter_record(self.type, values)

    def parameter_values(self):
        """Every parameter of the system with its value, the given ones and
        the engine's defaults, in the converter's units."""
        _data.initialize()
        record = self.record()
        if record is None:
            record = _graticule.default_record(self.type)
        return dict(_graticule.parameter_values(self.type, record))

    def _key(self):
        return (self.type, self.datum, self.precision,
                tuple(sorted((name, repr(value)) for name, value in self.parameters.items())))

    def __eq__(self, other):
        return isinstance(other, System) and self._key() == other._key()

    def __hash__(self):
        return hash(self._key())

    def __reduce__(self):
        arguments = {"datum": self.datum, "precision": self.precision, **self.parameters}
        return (_rebuild_system, (self.name, arguments))

    def __repr__(self):
        parts = [repr(self.name)]
        if self.datum is not None:
            parts.append(f"datum={self.datum!r}")
        if self.precision is not None:
            parts.append(f"precision={self.precision!r}")
        parts.extend(f"{name}={value!r}" for name, value in self.parameters.items())
        return f"System({', '.join(parts)})"


def _rebuild_system(name, arguments):
    return System(name, **arguments)


def _rows_or_frame(rows, as_frame):
    if as_frame is False:
        return rows
    try:
        import pandas
    except ImportError:
        if as_frame:
            raise
        return rows
    return pandas.DataFrame(rows)


def systems(as_frame=None):
    """The coordinate systems: registry code, the engine's name, the name to
    use (``use_as``), further names, parameters and coordinates. A pandas
    DataFrame when pandas is installed (``as_frame=False`` gives the list of
    dicts)."""
    rows = []
    for (code, name), row in zip(_registry_rows(), _TABLE):
        rows.append({
            "code": code,
            "name": name,
            "use_as": row["friendly"],
            "aliases": [alias for alias in row["aliases"].split("|") if alias],
            "parameters": [field for field, _ in row["parameters"]],
            "coordinates": list(System(row["friendly"]).coordinates),
        })
    return _rows_or_frame(rows, as_frame)


def datums(as_frame=None):
    """The datum table: code, name, ellipsoid code, type, the shifts to WGS 84
    and their standard errors (metres, -1 unknown), the area of use in
    degrees and whether it is user-defined. Read from the default data
    directory (see :func:`graticule.data_directory`)."""
    _data.initialize()
    return _rows_or_frame(_graticule.datums(), as_frame)


def ellipsoids(as_frame=None):
    """The ellipsoid table: code, name, semi-major axis a (metres),
    flattening f and 1/f, and whether it is user-defined."""
    _data.initialize()
    return _rows_or_frame(_graticule.ellipsoids(), as_frame)
