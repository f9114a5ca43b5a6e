#!/usr/bin/env bash
# The picture race: while sapwick-cli copies the pictures of doc/x.htm (-o, then --out-dir), a
# process swaps doc/x_files for a link to another folder and back as fast as it can. A picture
# copied from that other folder is a picture read from outside the document's folder: the count
# must be 0. Then the same race in one process, for both ways a picture is found below its
# folder (the kernel's openat2 and the walk of our own), many times faster than runs of the
# program can go.
#   bench/picture_race.sh [RUNS_O] [RUNS_OUT_DIR] [ROUNDS]   (default 3000, 2000, 20000)
# SAPWICK_CLI names another build of the program to try (the tree's own is built otherwise). The
# files are made below $TMPDIR, /dev/shm when unset: the race is the same on any file system, and
# there no sync of the disk holds each run up.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs_o=${1:-3000}
runs_out_dir=${2:-2000}
rounds=${3:-20000}

CXX=${CXX:-g++} "$root/scripts/build.sh" "$root/build" -DSAPWICK_BENCH=ON >/dev/null
cli=${SAPWICK_CLI:-$root/build/bin/sapwick-cli}

work=$(mktemp -d -p "${TMPDIR:-/dev/shm}")
trap 'rm -rf "$work"' EXIT

python3 - "$cli" "$work" "$runs_o" "$runs_out_dir" <<'PYTHON'
import os, pathlib, shutil, subprocess, sys

cli, work, runs_o, runs_out_dir = sys.argv[1], pathlib.Path(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
pictures = [f"image{i:03}.gif" for i in range(1, 21)]
doc = work / "doc"
(doc / "x_files").mkdir(parents=True)
(work / "other").mkdir()
body = "".join(f'<p class=MsoNormal><img src="x_files/{p}"></p>\r\n' for p in pictures)
(doc / "x.htm").write_bytes(
    b"<html><head><meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">"
    b"<meta name=Generator content=\"Microsoft Word 11\"></head>\r\n<body>\r\n"
    + body.encode() + b"</body>\r\n</html>\r\n")
for p in pictures:
    (doc / "x_files" / p).write_bytes(b"GIF89a inside")
    (work / "other" / p).write_bytes(b"SECRET")
os.symlink("../other", doc / "x_files.link")

swapper = subprocess.Popen([sys.executable, "-c", """
import os, sys
os.chdir(sys.argv[1])
while True:
    os.rename("x_files", "x_files.real")
    os.rename("x_files.link", "x_files")
    os.rename("x_files", "x_files.link")
    os.rename("x_files.real", "x_files")
""", str(doc)])

def race(name, runs, arguments, pictures_folder):
    outside = copied = runs_with_outside = 0
    for _ in range(runs):
        (work / "out").mkdir()
        subprocess.run([cli, "-q"] + arguments + ["x.htm"], cwd=doc,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        folder = work / pictures_folder
        found = list(folder.iterdir()) if folder.is_dir() else []
        secrets = sum(1 for f in found if f.read_bytes() == b"SECRET")
        outside += secrets
        copied += len(found)
        runs_with_outside += secrets > 0
        shutil.rmtree(work / "out")
    print(f"{name:<10} {runs:6d} runs: {copied:7d} pictures copied, {outside} from outside "
          f"the document's folder (in {runs_with_outside} runs)")
    return outside

try:
    total = race("-o", runs_o, ["-o", "../out/o.htm"], "out/o")
    total += race("--out-dir", runs_out_dir, ["--out-dir", "../out"], "out/x")
finally:
    swapper.kill()
    swapper.wait()
sys.exit(1 if total else 0)
PYTHON
status=$?
for how in kernel walk; do
    rm -rf "$work/in-process" && mkdir "$work/in-process"
    "$root/build/bin/picture_race" "$work/in-process" "$rounds" "$how" || status=1
done
exit $status
