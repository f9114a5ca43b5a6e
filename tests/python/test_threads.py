"""Threads calling the module at once: each gets the result it would get alone, and the
interpreter lock is free while a document is optimized."""

import concurrent.futures
import threading
import time

import sapwick
from conftest import SAMPLE, corpus_documents, golden


def test_threads_optimizing_the_same_bytes_each_get_the_whole_result():
    sample = SAMPLE.read_bytes()
    levels = ["maximum", "approximate", "clean"] * 40
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        results = list(pool.map(lambda level: sapwick.optimize(sample, level), levels))
    for level, result in zip(levels, results):
        assert result.data == golden(level), level


def test_threads_storing_the_corpus_store_what_one_thread_stores(tmp_path):
    documents = corpus_documents()

    def store(index, folder):
        result = sapwick.optimize_file(documents[index], out_dir=folder / f"d{index:03}")
        return (result.bytes_before, result.bytes_after, result.tags_before, result.tags_after)

    alone = [store(index, tmp_path / "alone") for index in range(len(documents))]
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        together = list(pool.map(lambda index: store(index, tmp_path / "together"),
                                 range(len(documents))))
    assert together == alone
    for path in sorted((tmp_path / "alone").rglob("*")):
        twin = tmp_path / "together" / path.relative_to(tmp_path / "alone")
        assert twin.is_dir() if path.is_dir() else twin.read_bytes() == path.read_bytes(), twin


def test_the_interpreter_lock_is_free_while_a_document_is_optimized():
    # A document of some megabytes keeps the optimizer busy for a good while. The main thread
    # notes the time every millisecond meanwhile: had the call kept the lock, it could not run
    # at all in the middle of the call.
    sample = SAMPLE.read_bytes()
    body_start = sample.index(b"<body")
    body_end = sample.index(b"</body>")
    big = sample[:body_end] + sample[body_start:body_end] * 4000 + sample[body_end:]
    call = []

    def optimize():
        call.append(time.perf_counter())
        sapwick.optimize(big)
        call.append(time.perf_counter())

    worker = threading.Thread(target=optimize)
    moments = []
    worker.start()
    while worker.is_alive():
        moments.append(time.perf_counter())
        time.sleep(0.001)
    worker.join()
    start, end = call
    middle = [moment for moment in moments
              if start + (end - start) / 4 < moment < end - (end - start) / 4]
    assert middle, f"the main thread did not run during the {end - start:.3f} s of the call"
