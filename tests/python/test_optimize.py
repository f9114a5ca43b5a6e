"""sapwick.optimize: bytes in, the optimized bytes and four counters out, and its errors."""

import pickle
import warnings

import pytest

import sapwick
from conftest import SAMPLE, golden

# The sample at each level: its result is the engine's golden file, its counters as the
# command line's --stats gives them: the sizes of the bytes given and handed back.
LEVELS = [
    ("maximum", 1352, 27),
    ("approximate", 1039, 25),
    ("clean", 785, 16),
]


@pytest.mark.parametrize("level,bytes_after,tags_after", LEVELS)
def test_the_sample_at_each_level(level, bytes_after, tags_after):
    result = sapwick.optimize(SAMPLE.read_bytes(), level=level)
    assert result.data == golden(level)
    assert (result.bytes_before, result.bytes_after) == (3644, bytes_after)
    assert bytes_after == len(result.data)
    assert (result.tags_before, result.tags_after) == (50, tags_after)
    assert result.output is None


def test_the_default_level_is_approximate():
    assert sapwick.optimize(SAMPLE.read_bytes()).data == golden("approximate")


def test_line_ends_and_code_page_bytes_pass_as_the_command_line_reads_them():
    # LF-only lines become CR LF lines; the windows-1251 byte of "Ж" stays one byte.
    document = (
        b"<html><head><meta name=Generator content=\"Microsoft Word 11\"></head>\n"
        b"<body><p class=MsoNormal>\xc6</p></body></html>\n"
    )
    result = sapwick.optimize(document)
    assert b"\r\n" in result.data and b"\n" not in result.data.replace(b"\r\n", b"")
    assert b"<p>\xc6</p>" in result.data
    # The sizes are those of the bytes, not of the text the line model makes of them.
    assert (result.bytes_before, result.bytes_after) == (len(document), len(result.data))


def test_the_result_pickles_and_shows_its_figures():
    result = sapwick.optimize(SAMPLE.read_bytes())
    copy = pickle.loads(pickle.dumps(result))
    assert (copy.data, copy.bytes_before, copy.bytes_after, copy.tags_before, copy.tags_after) == (
        result.data, 3644, 1039, 50, 25)
    assert repr(result) == (
        "sapwick.Result(data=<1039 bytes>, bytes_before=3644, bytes_after=1039, "
        "tags_before=50, tags_after=25)")


# Each failure: what is passed, the exception and its message.
FAILURES = [
    (dict(data=b"<html><p>text</p></html>"), sapwick.Error, "no <body> tag: nothing to optimize"),
    (dict(data=b"<html><body>text</body>"), sapwick.Error,
     "not an HTML file (no </html> at its end)"),
    (dict(data=b""), sapwick.Error, "not an HTML file (no </html> at its end)"),
    # The text after a NUL byte would be lost: refused, never returned cut short.
    (dict(data=b"<html><body>\r\n<p>alpha\0beta gamma delta</p></body></html>"), sapwick.Error,
     "line 2 holds a NUL byte; the text after it would be lost"),
    (dict(data=b"<html><body></body></html>", level="Clean"), ValueError,
     'unknown level "Clean": use maximum, approximate or clean'),
    (dict(data=b"<html><body></body></html>", level=""), ValueError,
     'unknown level "": use maximum, approximate or clean'),
]


@pytest.mark.parametrize("arguments,error,message", FAILURES)
@pytest.mark.filterwarnings("ignore:not a Microsoft Word document")
def test_failures_raise_with_a_clear_message(arguments, error, message):
    with pytest.raises(error) as raised:
        sapwick.optimize(**arguments)
    assert str(raised.value) == message


def test_only_bytes_are_documents():
    for wrong in ["<html><body></body></html>", bytearray(b"<html></html>"), None]:
        with pytest.raises(TypeError):
            sapwick.optimize(wrong)


def test_a_str_is_refused_without_the_document_in_the_message():
    # A page of megabytes passed as str once gave a TypeError that held all of it.
    page = SAMPLE.read_bytes().decode("cp1251") * 1000
    with pytest.raises(TypeError) as raised:
        sapwick.optimize(page)
    assert str(raised.value) == (
        'sapwick.optimize takes the document as bytes, not str (read the file with '
        'open(path, "rb"))')


def test_a_page_not_written_by_word_is_optimized_with_a_warning():
    with pytest.warns(UserWarning, match="not a Microsoft Word document"):
        result = sapwick.optimize(b"<html><body><p>plain</p></body></html>")
    assert b"plain" in result.data


def test_a_word_page_gives_no_warning():
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        sapwick.optimize(SAMPLE.read_bytes())


def test_errors_pickle_as_the_module_s_own():
    error = pickle.loads(pickle.dumps(sapwick.Error("x.htm: no <body> tag")))
    assert type(error) is sapwick.Error and str(error) == "x.htm: no <body> tag"


# What is tricky: bytes handed over in memory never went through the file reader, which alone
# decoded Word's "Unicode" (UTF-16) pages; now they are read as the file they came from.
def test_utf16_bytes_are_read_as_their_file_is(tmp_path):
    page = ('<html><head><meta name=Generator content="Microsoft Word 11">'
            '<meta http-equiv=Content-Type content="text/html; charset=unicode"></head>\r\n'
            '<body><p class=MsoNormal>Жук и пчела</p></body></html>\r\n')
    for encoding, mark in [("utf-16-le", b"\xff\xfe"), ("utf-16-be", b"\xfe\xff")]:
        data = mark + page.encode(encoding)
        (tmp_path / "unicode.htm").write_bytes(data)
        result = sapwick.optimize(data)
        assert result.data == sapwick.optimize_file(tmp_path / "unicode.htm").data
        assert "Жук и пчела".encode("utf-8") in result.data
