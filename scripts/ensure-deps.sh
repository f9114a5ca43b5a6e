#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, but only those that are missing,
# so that a second run costs no time.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    clang libclang-rt-14-dev clang-format
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev
    # The window: a face with Arial's metrics for its fixed layout, Qt's own texts in Russian,
    # the desktop's opener for Browse, Help and the About links, and Qt's SVG plugins for its
    # icon.
    fonts-liberation2 qt6-translations-l10n xdg-utils libqt6svg6
    # The installed files and the Debian package: the manual page, the icons, the checks of
    # both, the package's library dependencies
    help2man librsvg2-bin desktop-file-utils man-db dpkg-dev file lintian
    # The Python module for Debian's /usr/bin/python3, pip's build of it, its tests and the
    # Dask example
    python3-dev pybind11-dev python3-setuptools python3-wheel python3-pip python3-venv
    python3-pytest python3-dask python3-distributed
    # The README's GNU parallel example, run by the command line's tests
    parallel
    # The WebAssembly build (its optimizer runs on Debian's acorn), the browser its page is
    # tested in, and unzip to test the page's downloads
    emscripten node-acorn chromium unzip
)
# Node and npm for the web package: Debian's, unless the machine has a Node.js of its own (whose
# package would conflict with Debian's npm).
if ! command -v node >/dev/null; then packages+=(nodejs); fi
if ! command -v npm >/dev/null; then packages+=(npm); fi
# Extra packages asked for by the caller (the benchmark script wants tidy, for instance).
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# Other installs may hold dpkg's lock for a while: wait for it instead of failing.
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
