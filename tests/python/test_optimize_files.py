"""sapwick.optimize_files: many documents on threads of the module's own, a record for each in
the order given, under the command line's batch rules."""

import pickle
import shutil
import subprocess

import pytest

import sapwick
from conftest import CORPUS_DIR, SAMPLE, corpus_documents, files_under, golden

import os

CLI = os.environ["SAPWICK_CLI"]


def test_records_come_in_order_with_what_optimize_file_gives(sample_folder, tmp_path):
    (sample_folder / "nobody.htm").write_bytes(b"<html><title>Microsoft Word</title></html>")
    (sample_folder / "plain.htm").write_bytes(b"<html><body><p>plain</p></body></html>")
    paths = [sample_folder / "sample.htm", tmp_path / "missing.htm", sample_folder / "nobody.htm",
             sample_folder / "plain.htm", str(sample_folder / "sample.htm")]
    records = list(sapwick.optimize_files(paths, level="clean", jobs=3))
    assert [record.path for record in records] == [str(path) for path in paths]
    assert [record.ok for record in records] == [True, False, False, True, True]
    assert records[0].result.data == golden("clean") == records[4].result.data
    assert (records[0].result.bytes_before, records[0].result.bytes_after) == (3644, 785)
    # A failure is the exception optimize_file raises, warnings are text.
    assert type(records[1].error) is FileNotFoundError
    assert records[1].error.filename == str(tmp_path / "missing.htm")
    assert type(records[2].error) is sapwick.Error
    assert str(records[2].error) == f"{sample_folder / 'nobody.htm'}: no <body> tag: nothing to optimize"
    assert records[3].warnings == (
        f"{sample_folder / 'plain.htm'}: warning: not a Microsoft Word document; the result may "
        "be unexpected",)
    assert records[1].result is None and records[0].error is None
    copy = pickle.loads(pickle.dumps(records))
    assert [type(record.error) for record in copy] == [type(record.error) for record in records]
    assert copy[0].result.data == records[0].result.data


def test_a_tree_below_root_is_stored_as_the_command_line_stores_it(tmp_path):
    documents = corpus_documents()
    records = list(sapwick.optimize_files(documents, out_dir=tmp_path / "py", root=CORPUS_DIR))
    assert all(record.ok for record in records), [str(r.error) for r in records if not r.ok]
    subprocess.run([CLI, "-q", "-r", "--out-dir", str(tmp_path / "cli"), str(CORPUS_DIR)],
                   check=True)
    assert files_under(tmp_path / "py") == files_under(tmp_path / "cli")
    for path in (tmp_path / "cli").rglob("*"):
        if path.is_file():
            assert (tmp_path / "py" / path.relative_to(tmp_path / "cli")).read_bytes() == (
                path.read_bytes()), path
    stored = records[0].result
    assert stored.data is None and os.path.getsize(stored.output) == stored.bytes_after


def test_the_batch_rules_refuse_before_anything_is_written(sample_folder, tmp_path):
    shutil.copy(sample_folder / "sample.htm", sample_folder / "sample.html")
    other = tmp_path / "other"
    other.mkdir()
    shutil.copy(SAMPLE, other / "report.htm")
    out = tmp_path / "out"
    records = list(sapwick.optimize_files(
        [sample_folder / "sample.htm", sample_folder / "sample.html", other / "report.htm",
         other / "report.htm", other / "report.htm"], out_dir=out))
    messages = [str(record.error) for record in records]
    assert messages[0] == (
        f"{sample_folder / 'sample.htm'}: conflicts with {sample_folder / 'sample.html'}: both "
        f"would put their pictures into {out / 'sample'} (neither is written)")
    assert messages[1].startswith(f"{sample_folder / 'sample.html'}: conflicts with ")
    assert records[2].ok
    assert messages[3] == messages[4] == (
        f"{other / 'report.htm'}: given more than once (the same file as {other / 'report.htm'})")
    assert [name for name in files_under(out) if name.endswith(".htm")] == ["report.htm"]
    itself = list(sapwick.optimize_files([other / "report.htm"], out_dir=other))
    assert str(itself[0].error) == (
        f"{other / 'report.htm'}: its result {other / 'report.htm'} would replace the document "
        "itself")


def test_wrong_arguments_are_refused_by_the_call(sample_folder, tmp_path):
    page = sample_folder / "sample.htm"
    for arguments, message in [
        (dict(out_dir=tmp_path, root=tmp_path / "elsewhere"), "is not below the root"),
        (dict(root=sample_folder), "root goes with out_dir"),
        (dict(jobs=0), "jobs must be 1 or more"),
        (dict(level="best"), 'unknown level "best"'),
    ]:
        with pytest.raises(ValueError, match=message):
            sapwick.optimize_files([page], **arguments)
    assert not (tmp_path / "sample.htm").exists()


def test_leaving_the_loop_starts_no_further_document(sample_folder, tmp_path):
    for number in range(200):
        shutil.copy(sample_folder / "sample.htm", sample_folder / f"copy{number}.htm")
    paths = [sample_folder / f"copy{number}.htm" for number in range(200)]
    out = tmp_path / "out"
    for record in sapwick.optimize_files(paths, out_dir=out, jobs=1):
        assert record.ok
        break
    stored = [name for name in files_under(out) if name.endswith(".htm")]
    assert 1 <= len(stored) < 20, len(stored)


def test_an_empty_list_gives_no_record():
    assert list(sapwick.optimize_files([])) == []
