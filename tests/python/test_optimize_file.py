"""sapwick.optimize_file: a file's result handed back, or stored with its pictures as the
command line's --out-dir stores it."""

import errno
import os
import pathlib
import subprocess
import sys

import pytest

import sapwick
from conftest import SAMPLE, files_under, golden


def test_without_out_dir_the_result_comes_back_and_nothing_is_written(sample_folder):
    before = files_under(sample_folder.parent)
    result = sapwick.optimize_file(sample_folder / "sample.htm", level="clean")
    assert result.data == golden("clean")
    assert (result.bytes_before, result.bytes_after, result.tags_before, result.tags_after) == (
        3644, 785, 50, 16)
    assert result.output is None
    assert files_under(sample_folder.parent) == before


def test_with_out_dir_the_result_and_its_pictures_are_stored(sample_folder, tmp_path):
    original = (sample_folder / "sample.htm").read_bytes()
    out = tmp_path / "out" / "deeper"  # made as needed
    result = sapwick.optimize_file(str(sample_folder / "sample.htm"), out_dir=str(out))
    assert result.output == str(out / "sample.htm")
    assert result.data is None
    # The sizes of the files as read and as written.
    assert (result.bytes_before, result.bytes_after, result.tags_before, result.tags_after) == (
        3644, 1027, 50, 25)
    assert result.bytes_after == (out / "sample.htm").stat().st_size
    assert files_under(out) == ["sample", "sample.htm", "sample/image001.gif", "sample/image002.png"]
    stored = (out / "sample.htm").read_bytes()
    assert b'src="sample/image001.gif"' in stored and b"sample_files" not in stored
    assert (out / "sample" / "image002.png").read_bytes() == (
        sample_folder / "sample_files" / "image002.png").read_bytes()
    assert (sample_folder / "sample.htm").read_bytes() == original


def test_paths_may_be_path_objects(sample_folder, tmp_path):
    result = sapwick.optimize_file(sample_folder / "sample.htm", out_dir=tmp_path / "out")
    assert pathlib.Path(result.output) == tmp_path / "out" / "sample.htm"


# Errors of files are OSError as Python's own calls raise them: the subclass of the errno, and
# the file that failed as filename.
def test_a_missing_file_is_file_not_found_naming_it(tmp_path):
    missing = tmp_path / "missing.htm"
    for out_dir in [None, tmp_path / "out"]:
        with pytest.raises(FileNotFoundError) as raised:
            sapwick.optimize_file(missing, out_dir=out_dir)
        assert raised.value.filename == str(missing)
        assert raised.value.errno == errno.ENOENT
        assert str(raised.value) == f"[Errno 2] No such file or directory: '{missing}'"
    assert not (tmp_path / "out").exists()


def test_a_file_named_dash_is_a_file_not_standard_input(tmp_path, monkeypatch):
    # The command line reads "-" as standard input; the module never reads its process's.
    monkeypatch.chdir(tmp_path)
    for out_dir in [None, tmp_path / "out"]:
        with pytest.raises(FileNotFoundError) as raised:
            sapwick.optimize_file("-", out_dir=out_dir)
        assert raised.value.filename == "-"


def test_a_folder_is_not_a_document(tmp_path):
    with pytest.raises(IsADirectoryError) as raised:
        sapwick.optimize_file(tmp_path)
    assert (raised.value.errno, raised.value.filename) == (errno.EISDIR, str(tmp_path))


def test_an_out_dir_that_cannot_be_written_is_permission_error():
    # Root writes into every folder: as root, the call is made by a user that cannot.
    code = """
import os, shutil, sys, tempfile
import sapwick
folder = tempfile.mkdtemp()
shutil.copy(sys.argv[1], os.path.join(folder, "sample.htm"))
locked = os.path.join(folder, "locked")
os.mkdir(locked, 0o500)
try:
    sapwick.optimize_file(os.path.join(folder, "sample.htm"), out_dir=locked)
except PermissionError as error:
    print(error.filename == os.path.join(locked, "sample.htm"))
shutil.rmtree(folder)
"""
    as_nobody = (lambda: os.setuid(65534)) if os.geteuid() == 0 else None
    finished = subprocess.run([sys.executable, "-c", code, str(SAMPLE)], capture_output=True,
                              text=True, preexec_fn=as_nobody, env=os.environ | {"TMPDIR": "/tmp"})
    assert finished.stdout == "True\n", finished.stderr


def test_messages_name_no_option_of_the_command_line(sample_folder, tmp_path):
    (tmp_path / "blocked").write_text("a file where the folder would be")
    calls = [
        lambda: sapwick.optimize_file(sample_folder / "sample.htm", out_dir=sample_folder),
        lambda: sapwick.optimize_file(sample_folder / "sample.htm", out_dir=tmp_path / "blocked"),
        lambda: sapwick.optimize_file(tmp_path / "missing.htm", out_dir=tmp_path / "out"),
        lambda: sapwick.optimize(b"<html><body>x</body>"),
    ]
    for call in calls:
        with pytest.raises(Exception) as raised:
            call()
        assert "--" not in str(raised.value), str(raised.value)


def test_a_result_that_would_replace_its_document_is_refused(sample_folder):
    original = (sample_folder / "sample.htm").read_bytes()
    with pytest.raises(sapwick.Error, match="would replace the document itself"):
        sapwick.optimize_file(sample_folder / "sample.htm", out_dir=sample_folder)
    assert (sample_folder / "sample.htm").read_bytes() == original


def test_a_result_that_cannot_be_written_names_the_file(sample_folder, tmp_path):
    blocked = tmp_path / "blocked"
    blocked.write_text("a file where the folder would be")
    with pytest.raises(NotADirectoryError) as raised:
        sapwick.optimize_file(sample_folder / "sample.htm", out_dir=blocked)
    assert raised.value.filename == str(blocked)


def test_a_file_that_is_no_result_is_not_written_over(sample_folder, tmp_path):
    mine = tmp_path / "out" / "sample.htm"
    mine.parent.mkdir()
    mine.write_bytes(b"<html><body>my own page</body></html>")
    with pytest.raises(FileExistsError) as raised:
        sapwick.optimize_file(sample_folder / "sample.htm", out_dir=tmp_path / "out")
    assert str(raised.value) == (
        f"[Errno 17] File exists and is no result of sapwick: '{mine}'")
    assert mine.read_bytes() == b"<html><body>my own page</body></html>"
    # A result of its own it writes over.
    mine.unlink()
    sapwick.optimize_file(sample_folder / "sample.htm", out_dir=tmp_path / "out")
    sapwick.optimize_file(sample_folder / "sample.htm", out_dir=tmp_path / "out")


def test_a_document_without_body_names_the_file(tmp_path):
    page = tmp_path / "empty.htm"
    page.write_bytes(b"<html><head><title>Microsoft Word</title></head></html>")
    for out_dir in [None, tmp_path / "out"]:
        with pytest.raises(sapwick.Error) as raised:
            sapwick.optimize_file(page, out_dir=out_dir)
        assert str(raised.value) == f"{page}: no <body> tag: nothing to optimize"
    assert not (tmp_path / "out" / "empty.htm").exists()


def test_a_bad_level_is_refused_before_the_file_is_touched(sample_folder, tmp_path):
    with pytest.raises(ValueError, match='unknown level "max"'):
        sapwick.optimize_file(sample_folder / "sample.htm", out_dir=tmp_path / "out", level="max")
    assert not (tmp_path / "out").exists()


@pytest.mark.skipif(os.geteuid() == 0, reason="root reads every file")
def test_an_unreadable_file_is_permission_error(sample_folder):
    page = sample_folder / "sample.htm"
    page.chmod(0)
    with pytest.raises(PermissionError):
        sapwick.optimize_file(page)


def test_file_names_that_are_not_utf8_survive(sample_folder, tmp_path):
    # A windows-1251 name, as old Word documents on Linux disks have: bytes Python decodes
    # with surrogates.
    name = os.fsdecode(b"\xd1\xeb\xee\xe2\xe0\xf0\xfc.htm")
    page = sample_folder / name
    (sample_folder / "sample.htm").rename(page)
    result = sapwick.optimize_file(page, out_dir=tmp_path / "out")
    assert result.output == str(tmp_path / "out" / name)
    assert os.path.exists(result.output)
    with pytest.raises(FileNotFoundError) as raised:
        sapwick.optimize_file(sample_folder / ("missing " + name))
    assert raised.value.filename == str(sample_folder / ("missing " + name))
    with pytest.warns(UserWarning) as warned:
        plain = sample_folder / name.replace(".htm", ".plain.htm")
        plain.write_bytes(b"<html><body>x</body></html>")
        sapwick.optimize_file(plain)
    assert str(plain) in str(warned[0].message)


def test_a_picture_that_is_a_loop_of_links_is_a_warning_not_an_error(sample_folder, tmp_path):
    # Followed to no end, such a picture is left out like one that leads out of the folder: the
    # result is stored and handed back, not written and then raised as a failure.
    picture = sample_folder / "sample_files" / "image001.gif"
    picture.unlink()
    picture.symlink_to("loop.gif")
    (sample_folder / "sample_files" / "loop.gif").symlink_to("image001.gif")
    with pytest.warns(UserWarning) as warned:
        result = sapwick.optimize_file(sample_folder / "sample.htm", out_dir=tmp_path / "out")
    assert [str(w.message) for w in warned] == [
        f"{sample_folder / 'sample.htm'}: warning: picture skipped: "
        f"{picture} (Too many levels of symbolic links)"]
    assert result.output == str(tmp_path / "out" / "sample.htm")
    assert files_under(tmp_path / "out") == ["sample", "sample.htm", "sample/image002.png"]
