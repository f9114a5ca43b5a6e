"""Builds the Python module sapwick with the project's CMake build (see pyproject.toml)."""

import os
import pathlib
import re
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = pathlib.Path(__file__).resolve().parent
# setup.cfg keeps setuptools' files in this folder, which must be there before it starts.
(SOURCE / "build" / "python-package").mkdir(parents=True, exist_ok=True)


def project_version():
    """The version of project() in CMakeLists.txt, the one place it is set."""
    text = (SOURCE / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r"^project\(Sapwick VERSION ([0-9.]+)", text, re.MULTILINE)
    if not found:
        raise RuntimeError("CMakeLists.txt has no project(Sapwick VERSION ...) line")
    return found.group(1)


class CMakeBuild(build_ext):
    """Builds sapwick._sapwick as the CMake target sapwick_python, for this Python."""

    def build_extension(self, extension):
        module_folder = pathlib.Path(self.get_ext_fullpath(extension.name)).resolve().parent.parent
        tree = pathlib.Path(self.build_temp).resolve() / "cmake"
        subprocess.run(
            ["cmake", "-S", str(SOURCE), "-B", str(tree), "-G", "Ninja",
             "-DCMAKE_BUILD_TYPE=Release",
             f"-DPython_EXECUTABLE={sys.executable}",
             f"-DSAPWICK_PYTHON_OUTPUT_DIR={module_folder}",
             "-DSAPWICK_PYTHON=ON", "-DSAPWICK_UI=OFF", "-DSAPWICK_TESTS=OFF",
             "-DSAPWICK_BENCH=OFF", "-DSAPWICK_PACKAGING=OFF"],
            check=True)
        subprocess.run(
            ["cmake", "--build", str(tree), "--target", "sapwick_python",
             "--parallel", str(os.cpu_count() or 1)],
            check=True)


setup(
    version=project_version(),
    packages=["sapwick"],
    package_dir={"": "python"},
    ext_modules=[Extension("sapwick._sapwick", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
)
