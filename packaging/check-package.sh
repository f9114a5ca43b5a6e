#!/usr/bin/env bash
# Builds the Debian package of a build tree and checks it as a user's machine would see it:
#   packaging/check-package.sh BUILD_DIR
# lintian must find no error and no warning in it, nor a program without Debian's hardening.
# The package is unpacked with dpkg-deb -x into a temporary root; its command line must run
# from there (--version and the bundled sample against its known result), its window must answer
# --version and find every library, its desktop entry must validate, its changelog must name its
# version, and no shipped file may name the build machine's folders. Leaves
# BUILD_DIR/sapwick_VERSION_ARCH.deb behind.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
build=$(cd "$1" && pwd -P)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/sapwick_${version}_$(dpkg --print-architecture).deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -f "$deb"
(cd "$build" && cpack --config CPackConfig.cmake >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log"
    exit 1
}
[ -f "$deb" ] || {
    cat "$work/cpack.log"
    echo "FAIL: cpack made no $deb"
    exit 1
}
echo "package: $deb ($(stat -c %s "$deb") bytes)"

# lintian's errors and warnings fail the check; of its notes, those of the hardening flags do
# (the programs must be built as Debian hardens its own).
lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 ||
    fail "lintian rejects the package"
grep -E '^[EWI]: ' "$work/lintian.txt" | sed 's/^/lintian: /' || true
grep -q ': hardening-' "$work/lintian.txt" && fail "lintian finds programs built without hardening"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 fonts-liberation2 xdg-utils \
    qt6-translations-l10n libqt6svg6; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends does not name $package"
done

unpacked="$work/root"
dpkg-deb -x "$deb" "$unpacked"

# The files the package holds, as written out here; the user manual's are those of docs/manual.
expected="$work/expected"
{
    printf '%s\n' usr/bin/sapwick usr/bin/sapwick-cli \
        usr/share/applications/sapwick.desktop \
        usr/share/bash-completion/completions/sapwick-cli \
        usr/share/doc/sapwick/README.md \
        usr/share/doc/sapwick/changelog.gz \
        usr/share/doc/sapwick/copyright \
        usr/share/icons/hicolor/scalable/apps/sapwick.svg \
        usr/share/lintian/overrides/sapwick \
        usr/share/man/man1/sapwick-cli.1.gz \
        usr/share/man/man1/sapwick.1.gz
    for size in 16 22 24 32 48 64 128 256; do
        echo "usr/share/icons/hicolor/${size}x${size}/apps/sapwick.png"
    done
    if [ -d "$root/docs/manual" ]; then
        (cd "$root/docs/manual" && find . -type f | sed 's|^\./|usr/share/sapwick/manual/|')
    fi
} | sort >"$expected"
(cd "$unpacked" && find . -type f | sed 's|^\./||' | sort) >"$work/found"
if ! diff -u "$expected" "$work/found" >"$work/files.diff"; then
    fail "the package's files differ from the expected list (- expected, + found):"
    tail -n +3 "$work/files.diff"
fi

cli="$unpacked/usr/bin/sapwick-cli"
printed=$("$cli" --version)
echo "unpacked sapwick-cli --version: $printed"
[ "$printed" = "sapwick-cli $version" ] || fail "--version printed \"$printed\""
# The window answers --version without a display too.
printed=$(env -u DISPLAY -u WAYLAND_DISPLAY "$unpacked/usr/bin/sapwick" --version 2>&1) ||
    fail "the unpacked sapwick --version failed: $printed"
echo "unpacked sapwick --version: $printed"
[ "$printed" = "sapwick $version" ] || fail "sapwick --version printed \"$printed\""
if "$cli" "$root/examples/sample.htm" >"$work/sample.htm" 2>"$work/sample.err"; then
    cmp -s "$work/sample.htm" "$root/tests/engine/golden/sample.approximate.htm" ||
        fail "the unpacked sapwick-cli's result of examples/sample.htm differs from its golden file"
    echo "unpacked sapwick-cli examples/sample.htm: $(stat -c %s "$root/examples/sample.htm") -> $(stat -c %s "$work/sample.htm") bytes, as expected"
else
    fail "the unpacked sapwick-cli failed on examples/sample.htm: $(cat "$work/sample.err")"
fi

# A new version gets its entry in packaging/changelog, the package's history.
logged=$(zcat "$unpacked/usr/share/doc/sapwick/changelog.gz" |
    dpkg-parsechangelog -l - -S Version 2>&1) || logged="unreadable: $logged"
[ "$logged" = "$version" ] ||
    fail "the changelog's latest entry is for version $logged, the package's is $version"

if ldd "$unpacked/usr/bin/sapwick" | grep 'not found'; then
    fail "the window program lacks libraries"
fi
desktop-file-validate "$unpacked/usr/share/applications/sapwick.desktop" ||
    fail "desktop-file-validate rejects the desktop entry"

# No shipped file may name the folders this package was built in, in strings of single bytes
# or of UTF-16 (Qt's string literals).
names_folder() {
    { strings -a "$1"; strings -a -el "$1"; } | grep -qF "$2/"
}
known="$root/packaging/known-build-paths.txt"
while IFS= read -r file; do
    for folder in "$root" "$build"; do
        names_folder "$unpacked/$file" "$folder" || continue
        if grep -q "^$file: " "$known"; then
            echo "known: $file names $folder ($(sed -n "s|^$file: ||p" "$known"))"
        else
            fail "$file names the build machine's folder $folder"
        fi
    done
done <"$work/found"
# The build tree's programs as `cmake --install` copies them, not stripped.
for program in sapwick sapwick-cli; do
    [ -f "$build/bin/$program" ] || continue
    for folder in "$root" "$build"; do
        if names_folder "$build/bin/$program" "$folder" && ! grep -q "^usr/bin/$program: " "$known"; then
            fail "$build/bin/$program names the build machine's folder $folder"
        fi
    done
done
while IFS= read -r line; do
    file=${line%%: *}
    names_folder "$unpacked/$file" "$root" ||
        fail "$file no longer names $root: remove its line from $known"
done < <(grep -v '^#' "$known")

if [ "$failures" -ne 0 ]; then
    echo "package check: $failures failures"
    exit 1
fi
echo "package check: passed"
