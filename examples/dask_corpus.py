#!/usr/bin/python3
"""Optimizes every Word document of a folder tree on a Dask cluster of worker processes.

    examples/dask_corpus.py SOURCE OUT [--workers N] [--level LEVEL] [--scheduler ADDRESS]

SOURCE/sub/x.htm is stored as OUT/sub/x.htm with its pictures in OUT/sub/x/, as
`sapwick-cli --out-dir OUT/sub SOURCE/sub/x.htm` stores it; Word's picture folders are not
searched for documents. Without --scheduler a local cluster of N worker processes is started;
with it the documents go to a running cluster, whose workers must import sapwick and see SOURCE
and OUT at the same paths. Prints each failure and the totals; exits with 1 when a document
failed.
"""

import argparse
import os
import sys

from dask.distributed import Client, LocalCluster

import sapwick

DOCUMENT_ENDINGS = (".htm", ".html")
# What Word puts between a page's stem and its picture folder's ending: report_files,
# report.files, report-Dateien, report_fichiers...
PICTURE_FOLDER_SEPARATORS = ("_", ".", "-")


def is_picture_folder(folder, stems):
    return any(
        folder.startswith(stem) and folder[len(stem) : len(stem) + 1] in PICTURE_FOLDER_SEPARATORS
        for stem in stems
    )


def word_documents(root):
    """The .htm and .html files under root, in a stable order, outside Word's picture folders."""
    found = []
    for folder, subfolders, files in os.walk(root):
        documents = [name for name in files if name.lower().endswith(DOCUMENT_ENDINGS)]
        stems = [os.path.splitext(name)[0] for name in documents]
        subfolders[:] = [name for name in subfolders if not is_picture_folder(name, stems)]
        found.extend(os.path.join(folder, name) for name in documents)
    return sorted(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("out")
    parser.add_argument("--workers", type=int, default=os.cpu_count())
    parser.add_argument("--level", default="approximate")
    parser.add_argument("--scheduler", help="address of a running Dask scheduler")
    args = parser.parse_args()

    paths = word_documents(args.source)
    out_dirs = [
        os.path.join(args.out, os.path.relpath(os.path.dirname(path), args.source))
        for path in paths
    ]

    if args.scheduler:
        cluster = None
        client = Client(args.scheduler)
    else:
        # One thread a worker: the module lets go of the interpreter lock, but processes keep
        # one document's memory apart from another's.
        cluster = LocalCluster(
            n_workers=args.workers, threads_per_worker=1, processes=True, dashboard_address=None
        )
        client = Client(cluster)
    try:
        workers = len(client.scheduler_info()["workers"])
        futures = client.map(sapwick.optimize_file, paths, out_dirs, level=args.level)
        failed = 0
        totals = [0, 0, 0, 0]
        for future in futures:
            try:
                result = future.result()
            except (sapwick.Error, OSError) as error:
                failed += 1
                print(error, file=sys.stderr)
                continue
            totals[0] += result.bytes_before
            totals[1] += result.bytes_after
            totals[2] += result.tags_before
            totals[3] += result.tags_after
    finally:
        client.close()
        if cluster:
            cluster.close()

    print(
        f"{len(paths)} documents on {workers} workers: {len(paths) - failed} stored in "
        f"{args.out}, {failed} failed"
    )
    print(f"bytes {totals[0]} -> {totals[1]}, tags {totals[2]} -> {totals[3]}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
