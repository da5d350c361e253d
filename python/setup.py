"""Builds the graticule package with the project's CMake.

The extension module, the shared library it links and the data files are
built and laid out by the project's CMake (python/CMakeLists.txt with
GRATICULE_PYTHON_BUNDLE=ON) in a directory of setuptools' build tree, then
copied into the package. Everything comes from the source tree this file
sits in and from the machine (CMake, a C++17 compiler, pybind11 and numpy,
e.g. Debian's pybind11-dev and python3-numpy), so it builds without a
package index:

    pip install --no-build-isolation --no-index ./python
"""

import os
import pathlib
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

PACKAGE = pathlib.Path(__file__).resolve().parent
ROOT = PACKAGE.parent
# At most this many compile jobs unless CMAKE_BUILD_PARALLEL_LEVEL says.
DEFAULT_JOBS = 6


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        if not (ROOT / "include" / "graticule" / "transform.h").is_file():
            raise RuntimeError(f"{ROOT} is not the graticule source tree: the package builds "
                               "from a clone, with python/ inside it")
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL",
                              str(min(DEFAULT_JOBS, os.cpu_count() or 1)))
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build),
                        "-DCMAKE_BUILD_TYPE=Release",
                        "-DGRATICULE_BUILD_TESTS=OFF",
                        "-DGRATICULE_BUILD_PYTHON=ON",
                        "-DGRATICULE_PYTHON_BUNDLE=ON",
                        f"-DPython3_EXECUTABLE={sys.executable}",
                        f"-DPYTHON_EXECUTABLE={sys.executable}"], check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "graticule_python",
                        "-j", jobs], check=True)
        built = build / "python" / "graticule"
        extension = pathlib.Path(self.get_ext_fullpath(ext.name))
        destination = extension.parent
        destination.mkdir(parents=True, exist_ok=True)
        modules = sorted(built.glob("_graticule*.so"))
        if len(modules) != 1:
            raise RuntimeError(f"expected one extension module in {built}, found {modules}")
        shutil.copyfile(modules[0], extension)
        for name in ["_build_config.py", *(path.name for path in built.glob("libgraticule.so*"))]:
            shutil.copyfile(built / name, destination / name)
        shutil.copytree(built / "data", destination / "data", dirs_exist_ok=True)


setup(ext_modules=[Extension("graticule._graticule", sources=[])],
      cmdclass={"build_ext": CMakeBuild})
