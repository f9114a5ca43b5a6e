#!/usr/bin/env bash
# Installs the Python module as a user does, with pip from the source tree into a fresh virtual
# environment of Debian's Python, and runs it there on the bundled sample:
#   python/check-pip-install.sh
# --no-build-isolation and --no-index: pip builds with what Debian installed and downloads
# nothing. Repeated runs reuse setuptools' CMake tree in build/python-package/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
python=/usr/bin/python3  # the Python Debian's pybind11 and setuptools are for

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Without a pip of its own: Debian's, seen through the system site packages, serves it.
"$python" -m venv --system-site-packages --without-pip "$work/venv"
(cd "$root" && "$work/venv/bin/python" -m pip install --quiet --no-build-isolation --no-index \
    --no-cache-dir .)
cd "$work"
"$work/venv/bin/python" - "$root" <<'PYTHON'
import importlib.metadata, pathlib, sys
import sapwick

root = pathlib.Path(sys.argv[1])
assert pathlib.Path(sapwick.__file__).is_relative_to(pathlib.Path(sys.prefix)), sapwick.__file__
result = sapwick.optimize((root / "examples" / "sample.htm").read_bytes())
golden = (root / "tests" / "engine" / "golden" / "sample.approximate.htm").read_bytes()
assert result.data == golden, "the installed module's result differs from the golden file"
# pip's metadata takes the version from CMakeLists.txt through setup.py, the module from the
# header CMake writes: the two must agree.
installed = importlib.metadata.version("sapwick")
assert installed == sapwick.__version__, f"pip installed {installed}, the module says {sapwick.__version__}"
print(f"pip-installed sapwick {sapwick.__version__} from {pathlib.Path(sapwick.__file__).parent}:")
print(f"  sapwick.optimize(examples/sample.htm) -> {result}")
PYTHON
