"""What the Python module's tests share: the module as built in this build tree, the project's
folders, and the bundled sample copied into a fresh folder."""

import os
import pathlib
import shutil

import pytest

import sapwick

SOURCE_DIR = pathlib.Path(os.environ["SAPWICK_SOURCE_DIR"])
CORPUS_DIR = SOURCE_DIR.parent / "shared" / "corpus"
GOLDEN_DIR = SOURCE_DIR / "tests" / "engine" / "golden"
SAMPLE = SOURCE_DIR / "examples" / "sample.htm"

# The module under test is the one this build tree made, never one installed elsewhere.
assert pathlib.Path(sapwick.__file__).parent == pathlib.Path(os.environ["SAPWICK_PYTHON_DIR"]) / "sapwick"


def golden(level):
    return (GOLDEN_DIR / f"sample.{level}.htm").read_bytes()


def files_under(folder):
    """The paths of every file and folder below folder, relative to it, sorted."""
    return sorted(str(path.relative_to(folder)) for path in folder.rglob("*"))


@pytest.fixture
def sample_folder(tmp_path):
    """A folder holding sample.htm and its pictures in sample_files/."""
    folder = tmp_path / "docs"
    folder.mkdir()
    shutil.copy(SAMPLE, folder / "sample.htm")
    shutil.copytree(SAMPLE.parent / "sample_files", folder / "sample_files")
    return folder


def corpus_documents():
    """The corpus documents listed in its manifest, or a skip when the corpus is absent."""
    manifest = CORPUS_DIR / "MANIFEST.tsv"
    if not manifest.exists():
        pytest.skip(f"the Word corpus is absent ({CORPUS_DIR})")
    rows = manifest.read_text(encoding="utf-8").splitlines()[1:]
    return [CORPUS_DIR / row.split("\t")[1] for row in rows if row]
