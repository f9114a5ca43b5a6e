"""Shrinks and cleans HTML documents saved by Microsoft Word.

    import sapwick
    result = sapwick.optimize(open("report.htm", "rb").read(), level="clean")
    result.data, result.bytes_before, result.bytes_after, result.tags_before, result.tags_after

    sapwick.optimize_file("site/report.htm", out_dir="small")   # small/report.htm, small/report/

    for record in sapwick.optimize_files(paths, out_dir="small", root="site", jobs=8):
        print(record.path, record.error or record.result.bytes_after)

The same optimizer as the window and sapwick-cli. Each call lets go of the interpreter lock
while it works, so threads optimize documents side by side; the functions, results, records and
errors pickle, so process pools and cluster engines (Dask, Spark) can ship them.
"""

import os
from typing import NamedTuple, Optional

from . import _sapwick
from ._sapwick import Error, Result

__version__ = _sapwick.__version__
__all__ = ["Error", "Record", "Result", "optimize", "optimize_file", "optimize_files"]


def optimize(data, level="approximate"):
    """Optimizes one Word HTML document given as bytes and returns a Result.

    level is "maximum", "approximate" (the default) or "clean". Result.data holds what
    `sapwick-cli - < document > result` writes, with the sizes (of the bytes given and handed
    back) and tag counts before and after. Raises sapwick.Error when the bytes are not an HTML
    document or have no <body>, ValueError for an unknown level, TypeError for anything but
    bytes. A UserWarning says when the document was not written by Microsoft Word.
    """
    return _sapwick.optimize(data, level)


def optimize_file(path, out_dir=None, level="approximate"):
    """Optimizes one Word HTML document file and returns a Result.

    Without out_dir, the optimized bytes come back in Result.data and nothing is written. With
    out_dir, the result is stored as `sapwick-cli --out-dir OUT_DIR path` stores it: in
    OUT_DIR/NAME, its pictures copied into OUT_DIR/STEM and its references pointed there;
    Result.output names the file and Result.data is None. A file there that is no result of
    sapwick is not written over (FileExistsError). Calls that share an out_dir must not share a
    document name or stem: optimize_files refuses such pairs.

    Raises OSError when a file cannot be read or written, with the system's errno and the
    file's name (FileNotFoundError, PermissionError, IsADirectoryError...); sapwick.Error when
    the document cannot be optimized (not HTML, no <body>, too large; the message names the
    file); ValueError for an unknown level.
    """
    return _sapwick.optimize_file(path, out_dir, level)


class Record(NamedTuple):
    """What became of one document of optimize_files."""

    path: str  # the document as it was given
    result: Optional[Result]  # its Result, or None when it failed
    error: Optional[BaseException]  # what optimize_file would have raised, or None
    warnings: tuple = ()  # the warnings optimize_file would have issued

    @property
    def ok(self):
        return self.error is None


def _usable_cores():
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 1


def _output_folders(paths, out_dir, root):
    """The folder each document's result goes into: out_dir, or with root the document's place
    below root mirrored below out_dir."""
    if out_dir is None:
        if root is not None:
            raise ValueError("root goes with out_dir")
        return [None] * len(paths)
    out_dir = os.fspath(out_dir)
    if root is None:
        return [out_dir] * len(paths)
    root = os.path.abspath(root)
    folders = []
    for path in paths:
        place = os.path.relpath(os.path.dirname(os.path.abspath(path)), root)
        if place == os.pardir or place.startswith(os.pardir + os.sep) or os.path.isabs(place):
            raise ValueError(f"{path} is not below the root {root}")
        folders.append(out_dir if place == os.curdir else os.path.join(out_dir, place))
    return folders


def optimize_files(paths, out_dir=None, level="approximate", jobs=None, root=None):
    """Optimizes many documents on jobs threads (default: one for each usable core) and yields
    a Record for each, in the order of paths, as soon as it and those before it are done.

    Each document is optimized as optimize_file optimizes it: without out_dir, Record.result.data
    holds its result; with out_dir, it is stored there; with root as well, its place below root
    is kept below out_dir (root/sub/x.htm goes to out_dir/sub/x.htm), as
    `sapwick-cli -r --out-dir OUT_DIR ROOT` stores it. A document that fails is a record with
    its error, and the others go on. The batch rules of sapwick-cli hold before any document is
    read: a file given twice, a result that would overwrite another document or replace its
    own, and documents whose pictures would share a folder are refused (their records say why).
    The documents share the memory there is, as the command line's do. ValueError for an unknown
    level, a root without out_dir or a path not below root, raised by the call itself. Closing
    the iterator (or leaving a loop over it) starts no further document.
    """
    paths = [os.fspath(path) for path in paths]
    folders = _output_folders(paths, out_dir, root)
    jobs = _usable_cores() if jobs is None else int(jobs)
    if jobs < 1:
        raise ValueError(f"jobs must be 1 or more, not {jobs}")
    return _records(_sapwick.optimize_files(list(zip(paths, folders)), level, jobs), paths)


def _records(records, paths):
    try:
        for index, result, error, warnings in records:
            yield Record(paths[index], result, error, warnings)
    finally:
        records.close()
