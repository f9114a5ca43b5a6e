#!/usr/bin/python3
"""The front ends of a batch side by side: the same documents on the same cores through
`sapwick-cli -j N -r --out-dir`, the Dask example's partitions on a local cluster of worker
processes, the Python module's optimize_files, and the README's GNU parallel recipe; then the
page faults of the Python module's optimize_file one document at a time, beside the command line
with one job.

    bench/batch_throughput.py [--documents 20000] [--jobs N] [--build build] [--folder DIR]
                              [--repeats 3]

The documents are the Word corpus's pages of up to 100 KB (about 43 KB each, as a site's pages
are), copied into one folder each until there are --documents of them, their pictures beside
them as hard links to one copy. They are made below --folder (by default a temporary folder in
/dev/shm when there is one, so that the disk's syncs do not hide the front ends) and removed at
the end. Each run writes into an empty output folder; every front end must store the same files.
Prints each run's best time of --repeats, its documents per second and its time against the
command line's.
"""

import argparse
import os
import pathlib
import resource
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
LARGEST_PAGE = 100_000
# The README's recipe, with the lists below the work folder and this machine as the only host.
PARALLEL_RECIPE = """
cd {site} && find . -type d -name '*_files' -prune -o -type f \\( -iname '*.htm' -o -iname '*.html' \\) -print0 | sort -z > {jobs}/all.list
split -t '\\0' -n l/64 {jobs}/all.list {jobs}/part.
parallel -j {cores} --workdir {site} \\
    {cli} -q --files-from {{}} -0 --parents --out-dir {out} ::: {jobs}/part.*
"""


def corpus_pages(corpus):
    """The corpus's pages of up to LARGEST_PAGE bytes, with their picture folders."""
    rows = (corpus / "MANIFEST.tsv").read_text(encoding="utf-8").splitlines()[1:]
    pages = []
    for row in rows:
        fields = row.split("\t")
        if int(fields[5]) <= LARGEST_PAGE:
            pages.append(corpus / fields[1])
    return pages


def make_site(corpus, site, count):
    """count pages below site: copies of the corpus's small pages, one folder for each copy;
    their pictures are hard links to one copy of the corpus's folder."""
    pages = corpus_pages(corpus)
    originals = site.parent / "originals"
    for page in pages:
        shutil.copytree(page.parent, originals / page.parent.name, dirs_exist_ok=True)
    made = 0
    copy = 0
    while made < count:
        for page in pages:
            if made == count:
                break
            original = originals / page.parent.name
            folder = site / f"c{copy:04}" / page.parent.name
            folder.mkdir(parents=True, exist_ok=True)
            for entry in original.iterdir():
                if entry.is_dir():
                    shutil.copytree(entry, folder / entry.name, copy_function=os.link)
                elif entry.name == page.name:
                    shutil.copyfile(entry, folder / entry.name)  # a document of its own
            made += 1
        copy += 1
    return made


def documents_of(site):
    found = []
    for folder, subfolders, files in os.walk(site):
        subfolders[:] = [name for name in subfolders if not name.endswith("_files")]
        found.extend(os.path.join(folder, name) for name in files
                     if name.lower().endswith((".htm", ".html")))
    return sorted(found)


def contents(folder):
    """Every file below folder with its size: what two runs must both have stored."""
    return sorted((str(path.relative_to(folder)), path.stat().st_size)
                  for path in folder.rglob("*") if path.is_file())


def best_of(repeats, out, run):
    best = None
    for _ in range(repeats):
        shutil.rmtree(out, ignore_errors=True)
        start = time.perf_counter()
        run()
        seconds = time.perf_counter() - start
        best = seconds if best is None else min(best, seconds)
    return best


def page_faults(command, environment, cwd=None):
    """The minor page faults of a command run in a child process."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_minflt
    subprocess.run(command, check=True, env=environment, cwd=cwd)
    return resource.getrusage(resource.RUSAGE_CHILDREN).ru_minflt - before


# The calls alone are timed and counted, not the start of Python and the import of the module.
FAULT_LOOP = """
import os, resource, sys, time
import sapwick
site, out = sys.argv[1], sys.argv[2]
calls = [(path, os.path.join(out, os.path.relpath(os.path.dirname(path), site)))
         for path in sys.argv[3:]]
faults = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
start = time.perf_counter()
for path, out_dir in calls:
    sapwick.optimize_file(path, out_dir=out_dir)
print(resource.getrusage(resource.RUSAGE_SELF).ru_minflt - faults, time.perf_counter() - start)
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--documents", type=int, default=20000)
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--build", type=pathlib.Path, default=ROOT / "build")
    parser.add_argument("--folder", type=pathlib.Path,
                        default=pathlib.Path("/dev/shm") if os.path.isdir("/dev/shm") else None)
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--corpus", type=pathlib.Path, default=ROOT.parent / "shared" / "corpus")
    args = parser.parse_args()

    build = args.build.resolve()
    cli = build / "bin" / "sapwick-cli"
    sys.path.insert(0, str(build / "python"))
    sys.path.insert(0, str(ROOT / "examples"))
    import sapwick
    import dask_corpus
    from dask.distributed import Client, LocalCluster

    work = pathlib.Path(tempfile.mkdtemp(prefix="sapwick-throughput-", dir=args.folder))
    try:
        site = work / "site"
        count = make_site(args.corpus, site, args.documents)
        paths = documents_of(site)
        size = sum(os.path.getsize(path) for path in paths)
        print(f"{count} documents ({size / 1e6:.0f} MB of HTML) in {work}, {args.jobs} cores, "
              f"best of {args.repeats}")
        out = work / "out"
        runs = []
        reference = None

        def note(name, seconds):
            nonlocal reference
            stored = contents(out)
            if reference is None:
                reference = stored
            elif stored != reference:
                print(f"  {name} stored other files than the command line", file=sys.stderr)
            runs.append((name, seconds))

        note(f"sapwick-cli -j {args.jobs} -r --out-dir",
             best_of(args.repeats, out, lambda: subprocess.run(
                 [str(cli), "-q", "-j", str(args.jobs), "-r", "--out-dir", str(out), str(site)],
                 check=True)))

        environment = os.environ | {"PYTHONPATH": str(build / "python")}
        os.environ["PYTHONPATH"] = environment["PYTHONPATH"]  # for the cluster's workers
        with LocalCluster(n_workers=args.jobs, threads_per_worker=1, processes=True,
                          dashboard_address=None) as cluster, Client(cluster) as client:
            assert not dask_corpus.check_workers(client, str(site))

            def dask_run():
                records, lost = dask_corpus.run_partitions(client, paths, str(site), str(out),
                                                           "approximate", 1)
                assert not lost and all(record.ok for record in records)
            note(f"Dask partitions, {args.jobs} worker processes", best_of(args.repeats, out, dask_run))

        def batch_run():
            records = sapwick.optimize_files(paths, out_dir=out, root=site, jobs=args.jobs)
            assert all(record.ok for record in records)
        note(f"sapwick.optimize_files(jobs={args.jobs})", best_of(args.repeats, out, batch_run))

        if shutil.which("parallel"):
            jobs = work / "jobs"
            recipe = PARALLEL_RECIPE.format(site=site, jobs=jobs, cores=args.jobs, cli=cli, out=out)

            def parallel_run():
                shutil.rmtree(jobs, ignore_errors=True)
                jobs.mkdir()
                subprocess.run(["bash", "-euo", "pipefail", "-c", recipe], check=True,
                               env=os.environ | {"PARALLEL_HOME": str(work / "parallel")})
            note(f"README's GNU parallel recipe, -j {args.jobs}", best_of(args.repeats, out, parallel_run))
        else:
            print("  GNU parallel is not installed: its recipe is left out", file=sys.stderr)

        cli_seconds = runs[0][1]
        print(f"{'front end':48} {'seconds':>8} {'docs/s':>8} {'vs CLI':>7}")
        for name, seconds in runs:
            print(f"{name:48} {seconds:8.2f} {count / seconds:8.0f} {seconds / cli_seconds:6.2f}x")

        # One document at a time: the module's calls beside one job of the command line, with
        # the allocator as Dask's workers set it (freed memory handed back at once).
        few = paths[:1667]
        trimming = environment | {"MALLOC_TRIM_THRESHOLD_": "65536"}
        for name, variables in [("as Python starts", environment), ("as Dask's workers", trimming)]:
            shutil.rmtree(out, ignore_errors=True)
            # Both read the documents by the same relative names, from the site's folder.
            relative = [os.path.relpath(path, site) for path in few]
            counted = subprocess.run([sys.executable, "-c", FAULT_LOOP, ".", str(out), *relative],
                                     env=variables, check=True, capture_output=True, text=True,
                                     cwd=site)
            module, module_seconds = counted.stdout.split()
            module_seconds = float(module_seconds)
            shutil.rmtree(out, ignore_errors=True)
            listed = work / "few.list"
            listed.write_bytes(b"".join(os.fsencode(os.path.relpath(p, site)) + b"\0" for p in few))
            start = time.perf_counter()
            command = page_faults([str(cli), "-q", "-j", "1", "--files-from", str(listed), "-0",
                                   "--parents", "--out-dir", str(out)], variables, cwd=site)
            cli_seconds_one = time.perf_counter() - start
            print(f"{len(few)} documents one at a time, allocator {name}: optimize_file "
                  f"{module} page faults, {module_seconds:.2f} s; sapwick-cli -j 1 {command} "
                  f"page faults, {cli_seconds_one:.2f} s ({module_seconds / cli_seconds_one:.2f}x)")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
