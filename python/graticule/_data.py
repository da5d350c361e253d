"""Where the package finds the engine's data files, and the contexts on them.

The engine reads three kinds of files: ellipsoids (ellips.dat), datums
(3_param.dat, 7_param.dat) and the geoid grid (egm96.grd). A directory is
chosen in this order:

1. the ``data_dir=`` argument of the call;
2. the environment variables ``ELLIPSOID_DATA``, ``DATUM_DATA`` and
   ``GEOID_DATA`` (each a directory), as the engine and the ``graticule``
   command read them;
3. the source tree's ``data/``, when the package is imported from a CMake
   build tree;
4. the data installed inside the package (a ``pip install``);
5. the installed ``share/graticule`` of the CMake install prefix.

The engine's one-caller interface, behind the listings
(:func:`graticule.datums`, :func:`graticule.ellipsoids`), reads the
environment variables only; the package sets any of the three that is unset
to the directory of steps 3 to 5 before it first opens the data, as the
``graticule`` command does.
"""

import os
import threading

from . import _build_config
from . import _graticule

VARIABLES = ("ELLIPSOID_DATA", "DATUM_DATA", "GEOID_DATA")
_MARKER = "ellips.dat"

_lock = threading.Lock()
_contexts = {}


def _candidates():
    if _build_config.SOURCE_DATA_DIR:
        yield _build_config.SOURCE_DATA_DIR
    if _build_config.BUNDLED_DATA:
        yield os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")
    yield _build_config.INSTALLED_DATA_DIR


def default_data_directory():
    """The directory used when neither an argument nor the environment names
    one: the first of the source tree's, the package's and the installed
    data directories that holds the files, or None."""
    for directory in _candidates():
        if os.path.isfile(os.path.join(directory, _MARKER)):
            return directory
    return None


def data_directory(data_dir=None):
    """The data directory a call with this ``data_dir`` reads: the argument
    itself, else None when all three environment variables are set (the
    engine reads them), else the default directory."""
    if data_dir is not None:
        return os.fspath(data_dir)
    if all(os.environ.get(name) for name in VARIABLES):
        return None
    return default_data_directory()


def _ensure_environment(fallback=None):
    # The engine reads the variables; unset ones point at the default data
    # (or, without any, at the directory the caller named).
    missing = [name for name in VARIABLES if not os.environ.get(name)]
    if not missing:
        return
    directory = default_data_directory() or fallback
    if directory is None:
        return
    for name in missing:
        os.environ[name] = directory


def _load_error(directory, rc):
    where = directory if directory is not None else "the directories of " + ", ".join(VARIABLES)
    return ValueError(
        f"cannot load the data files from {where} ({_graticule.return_code_text(rc)}); "
        f"pass data_dir= or set {', '.join(VARIABLES)} to the data directory")


def initialize():
    """Loads the one-caller engine's tables (for the listings); raises
    ValueError when the data cannot be read."""
    with _lock:
        _ensure_environment()
        rc = _graticule.initialize()
    if rc != 0:
        raise _load_error(None, rc)


def context(data_dir=None):
    """The context on a data directory, opened once per process."""
    directory = data_directory(data_dir)
    if directory is not None and not os.path.isdir(directory):
        raise ValueError(f"the data directory {directory} does not exist")
    with _lock:
        found = _contexts.get(directory)
        if found is not None:
            return found
        _ensure_environment(directory)
        # The listings and the parameter defaults come from the one-caller
        # engine; it loads before the first conversion can run.
        rc = _graticule.initialize()
        if rc != 0:
            raise _load_error(None, rc)
        opened, rc = _graticule.Context.open(directory)
        if opened is None:
            raise _load_error(directory, rc)
        _contexts[directory] = opened
        return opened
