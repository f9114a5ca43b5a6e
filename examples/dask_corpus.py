#!/usr/bin/python3
"""Optimizes every Word document of a folder tree on a Dask cluster of worker processes.

    examples/dask_corpus.py SOURCE OUT [--workers N] [--level LEVEL] [--scheduler ADDRESS]
                            [--partition-size N] [--quiet]

SOURCE/sub/x.htm is stored as OUT/sub/x.htm with its pictures in OUT/sub/x/, as
`sapwick-cli -r --out-dir OUT SOURCE` stores it; Word's picture folders are not searched for
documents. Without --scheduler a local cluster of N worker processes is started; with it the
documents go to a running cluster, whose workers must import sapwick and see SOURCE and OUT at
the same paths (both are made absolute here, before anything is sent). The documents travel in
partitions of some hundred, each optimized by sapwick.optimize_files on its worker; a document
that fails comes back as a record and is named here. Shows a count of the documents done on a
terminal, prints each failure and the totals, and exits with 1 when a document failed.
"""

import argparse
import math
import os
import sys

from dask.distributed import Client, LocalCluster, as_completed

DOCUMENT_ENDINGS = (".htm", ".html")
# What Word puts between a page's stem and its picture folder's ending: report_files,
# report.files, report-Dateien, report_fichiers...
PICTURE_FOLDER_SEPARATORS = ("_", ".", "-")
# A partition holds this many documents at most: enough that Dask's cost for each task is small
# beside the task's work, few enough that every worker gets several.
LARGEST_PARTITION = 500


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


def partitions(paths, size):
    """paths in runs of about size, never parting two documents of one folder and one stem
    (x.htm and x.html would share a picture folder): the batch rules then see both in one
    partition."""
    groups = []
    for path in paths:
        key = os.path.splitext(path)[0]
        if groups and groups[-1][0] == key:
            groups[-1][1].append(path)
        else:
            groups.append((key, [path]))
    parts = [[]]
    for _, group in groups:
        if parts[-1] and len(parts[-1]) + len(group) > size:
            parts.append([])
        parts[-1].extend(group)
    return [part for part in parts if part]


def partition_size(documents, workers):
    """Four partitions for each worker, up to LARGEST_PARTITION documents each."""
    return max(1, min(LARGEST_PARTITION, math.ceil(documents / (4 * max(workers, 1)))))


def optimize_partition(paths, source, out, level, jobs):
    """On a worker: the records of one partition."""
    import sapwick

    return list(sapwick.optimize_files(paths, out_dir=out, root=source, level=level, jobs=jobs))


def worker_problem(source):
    """On a worker: why it cannot take part, or None."""
    try:
        import sapwick  # noqa: F401
    except ImportError as error:
        return f"cannot import sapwick ({type(error).__name__}: {error})"
    if not os.path.isdir(source):
        return f"does not see {source}"
    return None


def check_workers(client, source):
    """The problems of the cluster's workers, each naming its worker, before anything is sent."""
    problems = client.run(worker_problem, source)
    if not problems:
        return ["the cluster has no workers"]
    return [f"worker {worker} {problem}" for worker, problem in sorted(problems.items()) if problem]


def run_partitions(client, paths, source, out, level, threads, progress=None):
    """Optimizes paths on the cluster in partitions; the records of all documents, in order, and
    the failures of partitions that came back without records."""
    workers = len(client.scheduler_info()["workers"])
    parts = partitions(paths, partition_size(len(paths), workers))
    futures = client.map(optimize_partition, parts, source=source, out=out, level=level,
                         jobs=threads, pure=False)
    index = {future.key: number for number, future in enumerate(futures)}
    results = [None] * len(parts)
    lost = []
    done = 0
    for future in as_completed(futures):
        number = index[future.key]
        try:
            results[number] = future.result()
        except Exception as error:  # a worker that died or a task that raised
            lost.append((parts[number], error))
            results[number] = []
        done += len(parts[number])
        if progress:
            progress(done, len(paths))
    records = [record for part in results for record in part]
    return records, lost


def show_count(done, total):
    print(f"\r{done} of {total} documents", end="" if done < total else "\n", file=sys.stderr,
          flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("out")
    parser.add_argument("--workers", type=int, default=os.cpu_count())
    parser.add_argument("--level", default="approximate")
    parser.add_argument("--scheduler", help="address of a running Dask scheduler")
    parser.add_argument("--quiet", "-q", action="store_true", help="no count of documents done")
    args = parser.parse_args()
    # The workers resolve a relative path in their own working folders.
    source = os.path.abspath(args.source)
    out = os.path.abspath(args.out)
    paths = word_documents(source)

    if args.scheduler:
        cluster = None
        client = Client(args.scheduler)
        threads = None  # each worker's threads: as many as its cores
    else:
        # One thread a worker: processes keep one document's memory apart from another's.
        cluster = LocalCluster(
            n_workers=args.workers, threads_per_worker=1, processes=True, dashboard_address=None
        )
        client = Client(cluster)
        threads = 1
    try:
        problems = check_workers(client, source)
        if problems:
            for problem in problems:
                print(f"dask_corpus.py: {problem}", file=sys.stderr)
            return 1
        workers = len(client.scheduler_info()["workers"])
        progress = show_count if sys.stderr.isatty() and not args.quiet else None
        records, lost = run_partitions(client, paths, source, out, args.level, threads, progress)
    finally:
        client.close()
        if cluster:
            cluster.close()

    failed = len(records) - sum(record.ok for record in records)
    totals = [0, 0, 0, 0]
    for record in records:
        if not record.ok:
            print(record.error, file=sys.stderr)
            continue
        totals[0] += record.result.bytes_before
        totals[1] += record.result.bytes_after
        totals[2] += record.result.tags_before
        totals[3] += record.result.tags_after
    for part, error in lost:
        failed += len(part)
        print(f"{part[0]} and {len(part) - 1} more: not optimized ({type(error).__name__}: "
              f"{error})", file=sys.stderr)
    print(f"{len(paths)} documents on {workers} workers: {len(paths) - failed} stored in {out}, "
          f"{failed} failed")
    print(f"bytes {totals[0]} -> {totals[1]}, tags {totals[2]} -> {totals[3]}")
    return 1 if failed else 0


if __name__ != "__main__":
    # Imported (by a benchmark, say): the functions the workers run travel by value, as they do
    # from the script itself, since the workers cannot import this file.
    import cloudpickle

    cloudpickle.register_pickle_by_value(sys.modules[__name__])

if __name__ == "__main__":
    sys.exit(main())
