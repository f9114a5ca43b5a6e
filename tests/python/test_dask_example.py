"""examples/dask_corpus.py: a folder tree through a local Dask cluster of worker processes,
stored as the command line's --out-dir stores each document."""

import os
import shutil
import subprocess
import sys

import pytest

from conftest import CORPUS_DIR, SOURCE_DIR, corpus_documents, files_under

EXAMPLE = SOURCE_DIR / "examples" / "dask_corpus.py"
CLI = os.environ["SAPWICK_CLI"]


def run_example(source, out):
    return subprocess.run(
        [sys.executable, str(EXAMPLE), str(source), str(out), "--workers", "2"],
        capture_output=True, text=True, timeout=300)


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
