"""examples/dask_corpus.py: a folder tree through a local Dask cluster of worker processes,
stored as the command line's --out-dir stores each document."""

import json
import os
import re
import shutil
import subprocess
import sys
import time

import pytest

from conftest import CORPUS_DIR, SOURCE_DIR, corpus_documents, files_under

EXAMPLE = SOURCE_DIR / "examples" / "dask_corpus.py"
CLI = os.environ["SAPWICK_CLI"]


def run_example(source, out, *more, cwd=None):
    return subprocess.run(
        [sys.executable, str(EXAMPLE), str(source), str(out), "--workers", "2", *more],
        capture_output=True, text=True, timeout=300, cwd=cwd)


def test_the_sample_tree(sample_folder, tmp_path):
    # A second copy one folder down, and a page inside a picture folder that is no document.
    nested = sample_folder / "sub"
    nested.mkdir()
    shutil.copy(sample_folder / "sample.htm", nested / "sample.htm")
    shutil.copytree(sample_folder / "sample_files", nested / "sample_files")
    (sample_folder / "sample_files" / "header.htm").write_bytes(b"<html>Word's own</html>")
    out = tmp_path / "out"
    finished = run_example(sample_folder, out)
    assert finished.returncode == 0, finished.stderr
    assert finished.stdout.splitlines() == [
        f"2 documents on 2 workers: 2 stored in {out}, 0 failed",
        "bytes 7288 -> 2054, tags 100 -> 50",
    ]
    assert files_under(out) == [
        "sample", "sample.htm", "sample/image001.gif", "sample/image002.png",
        "sub", "sub/sample", "sub/sample.htm", "sub/sample/image001.gif",
        "sub/sample/image002.png"]


def test_a_failed_document_is_named_and_the_others_stored(sample_folder, tmp_path):
    (sample_folder / "broken.htm").write_bytes(b"<html><p>no body</p></html>")
    finished = run_example(sample_folder, tmp_path / "out")
    assert finished.returncode == 1
    assert f"{sample_folder / 'broken.htm'}: no <body> tag: nothing to optimize" in finished.stderr
    assert "1 stored" in finished.stdout and "1 failed" in finished.stdout
    assert (tmp_path / "out" / "sample.htm").exists()


def test_the_corpus_is_stored_as_the_command_line_stores_it(tmp_path):
    documents = corpus_documents()
    finished = run_example(CORPUS_DIR, tmp_path / "dask")
    assert finished.returncode == 0, finished.stderr
    assert finished.stdout.startswith(f"{len(documents)} documents on 2 workers: ")
    for document in documents:
        folder = document.parent.relative_to(CORPUS_DIR)
        subprocess.run([CLI, "-q", "--out-dir", str(tmp_path / "cli" / folder), str(document)],
                       check=True)
    assert files_under(tmp_path / "dask") == files_under(tmp_path / "cli")
    for path in (tmp_path / "cli").rglob("*"):
        if path.is_file():
            twin = tmp_path / "dask" / path.relative_to(tmp_path / "cli")
            assert twin.read_bytes() == path.read_bytes(), twin


def test_relative_folders_are_the_client_s(sample_folder, tmp_path):
    # Each worker would read a relative path in its own working folder.
    finished = run_example(sample_folder.name, "out", cwd=sample_folder.parent)
    assert finished.returncode == 0, finished.stderr
    assert finished.stdout.startswith(f"1 documents on 2 workers: 1 stored in {tmp_path / 'out'}, ")
    assert (tmp_path / "out" / "sample.htm").exists()


def test_many_documents_travel_in_partitions_and_each_failure_is_named(sample_folder, tmp_path):
    for number in range(300):
        shutil.copy(sample_folder / "sample.htm", sample_folder / f"copy{number:03}.htm")
    (sample_folder / "copy150.htm").write_bytes(b"<html>no body</html>")
    finished = run_example(sample_folder, tmp_path / "out")
    assert finished.returncode == 1
    assert finished.stderr == (
        f"{sample_folder / 'copy150.htm'}: no <body> tag: nothing to optimize\n")
    assert "301 documents on 2 workers: 300 stored" in finished.stdout


def test_workers_without_the_module_are_named_before_anything_is_sent(sample_folder, tmp_path):
    # A scheduler and a worker of their own, the worker started where sapwick cannot be imported.
    environment = {key: value for key, value in os.environ.items() if key != "PYTHONPATH"}
    if subprocess.run([sys.executable, "-c", "import sapwick"], env=environment,
                      capture_output=True).returncode == 0:
        pytest.skip("sapwick is installed for every program of this Python")
    scheduler_file = tmp_path / "scheduler.json"
    scheduler = subprocess.Popen(
        [sys.executable, "-m", "distributed.cli.dask_scheduler", "--host", "127.0.0.1",
         "--port", "0", "--no-dashboard", "--scheduler-file", str(scheduler_file)],
        env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    worker = None
    try:
        for _ in range(300):
            if scheduler_file.exists() and scheduler_file.read_text().strip():
                break
            time.sleep(0.1)
        address = json.loads(scheduler_file.read_text())["address"]
        worker = subprocess.Popen(
            [sys.executable, "-m", "distributed.cli.dask_worker", address, "--nthreads", "1",
             "--no-nanny", "--no-dashboard"],
            env=environment, cwd=tmp_path, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        waited = subprocess.run(
            [sys.executable, "-c", "import sys; from dask.distributed import Client; "
             "Client(sys.argv[1], timeout=60).wait_for_workers(1, timeout=60)", address],
            capture_output=True, timeout=120)
        assert waited.returncode == 0, waited.stderr
        finished = run_example(sample_folder, tmp_path / "out", "--scheduler", address)
    finally:
        for process in (worker, scheduler):
            if process:
                process.terminate()
                process.wait(timeout=30)
    assert finished.returncode == 1
    assert re.fullmatch(
        r"dask_corpus.py: worker tcp://127\.0\.0\.1:\d+ cannot import sapwick "
        r"\(ModuleNotFoundError: No module named 'sapwick'\)\n", finished.stderr), finished.stderr
    assert not (tmp_path / "out").exists()
