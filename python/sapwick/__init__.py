"""Shrinks and cleans HTML documents saved by Microsoft Word.

    import sapwick
    result = sapwick.optimize(open("report.htm", "rb").read(), level="clean")
    result.data, result.bytes_before, result.bytes_after, result.tags_before, result.tags_after

    sapwick.optimize_file("site/report.htm", out_dir="small")   # small/report.htm, small/report/

The same optimizer as the window and sapwick-cli. Each call lets go of the interpreter lock
while it works, so threads optimize documents side by side; the functions pickle by name, so
process pools and cluster engines (Dask, Spark) can ship them to their workers.
"""

from . import _sapwick
from ._sapwick import Error, Result

__version__ = _sapwick.__version__
__all__ = ["Error", "Result", "optimize", "optimize_file"]


def optimize(data, level="approximate"):
    """Optimizes one Word HTML document given as bytes and returns a Result.

    level is "maximum", "approximate" (the default) or "clean". Result.data holds what
    `sapwick-cli - < document > result` writes, with the sizes and tag counts before and after.
    Raises sapwick.Error when the bytes are not an HTML document or have no <body>, ValueError
    for an unknown level, TypeError for anything but bytes. A UserWarning says when the
    document was not written by Microsoft Word.
    """
    return _sapwick.optimize(data, level)


def optimize_file(path, out_dir=None, level="approximate"):
    """Optimizes one Word HTML document file and returns a Result.

    Without out_dir, the optimized bytes come back in Result.data and nothing is written. With
    out_dir, the result is stored as `sapwick-cli --out-dir OUT_DIR path` stores it: in
    OUT_DIR/NAME, its pictures copied into OUT_DIR/STEM and its references pointed there;
    Result.output names the file and Result.data is None. Calls that share an out_dir must not
    share a document name or stem. Raises OSError when the file cannot be read (without out_dir
    as FileNotFoundError, PermissionError... by the system's reason), sapwick.Error when it
    cannot be optimized or stored (the message names the file and what failed), ValueError for
    an unknown level.
    """
    return _sapwick.optimize_file(path, out_dir, level)
