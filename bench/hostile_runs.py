#!/usr/bin/python3
"""Hostile runs: the Word corpus's pages broken the way hand edits and other tools break them,
each sent through `sapwick-cli --verify` at every level.

    bench/hostile_runs.py [--mutants 1000] [--seed 1] [--build build] [--keep DIR]

A mutant is one corpus page with one change in its body: bytes cut out, a "<" that begins no
tag, a closing tag wrapped before its ">" or written in capitals, a tag repeated or cut out, an
"&nbsp;", a stray closing p, pre or td tag, an unclosed span, a page break. A run that exits 1
is a result the check refused (nothing was stored); any other exit but 0 is a fault of the
program (a crash ends with a signal). Prints the runs by mutation and exit code; each refused or
failed mutant is kept below --keep with the first line the program wrote, so that it can be read.
The corpus is only read (../shared/corpus, or $SAPWICK_CORPUS).
"""

import argparse
import collections
import os
import pathlib
import random
import subprocess
import sys
import tempfile

LEVELS = ("maximum", "approximate", "clean")


def places(text, pattern, start):
    """Where pattern stands in text from start on (at most 5,000 places)."""
    found = []
    at = text.find(pattern, start)
    while at != -1 and len(found) < 5000:
        found.append(at)
        at = text.find(pattern, at + 1)
    return found


def mutate(text, rnd):
    """One change somewhere in the body: (its kind, the text changed)."""
    body = max(text.find(b"<body"), 0)
    at = rnd.randrange(body, len(text) - 20)
    kind = rnd.choice(("cut bytes", "lone <", "wrapped closing tag", "closing tag in capitals",
                       "tag twice", "tag cut out", "&nbsp;", "stray closing tag", "open span",
                       "page break"))
    closing = places(text, b"</", body)
    tags = places(text, b"<", body)
    if kind == "cut bytes":
        return kind, text[:at] + text[at + rnd.randrange(1, 40):]
    if kind == "lone <":
        return kind, text[:at] + rnd.choice((b"< ", b"<3", b"<=", b"<\xe9", b"<<")) + text[at:]
    if kind == "wrapped closing tag" and closing:
        end = text.find(b">", rnd.choice(closing))
        return kind, text[:end] + b"\r\n" + text[end:]
    if kind == "closing tag in capitals" and closing:
        lt = rnd.choice(closing)
        end = text.find(b">", lt)
        return kind, text[:lt] + text[lt:end].upper() + text[end:]
    if kind in ("tag twice", "tag cut out") and tags:
        lt = rnd.choice(tags)
        end = text.find(b">", lt) + 1
        if kind == "tag twice":
            return kind, text[:end] + text[lt:end] + text[end:]
        return kind, text[:lt] + text[end:]
    inserted = {
        "&nbsp;": b"&nbsp;",
        "stray closing tag": rnd.choice((b"</p>", b"</pre>", b"</P>", b"</td>")),
        "open span": b"<span style='color:red'>",
        "page break": b"<br clear=all style='page-break-before:always'>",
    }.get(kind)
    if inserted is None:
        return "cut bytes", text[:at] + text[at + 1:]
    return kind, text[:at] + inserted + text[at:]


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--mutants", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--build", default=str(root / "build"))
    parser.add_argument("--keep", default=None, help="where refused mutants go")
    args = parser.parse_args()
    cli = pathlib.Path(args.build) / "bin" / "sapwick-cli"
    corpus = pathlib.Path(os.environ.get("SAPWICK_CORPUS", root.parent / "shared" / "corpus"))
    pages = sorted(p for p in corpus.glob("d*/*") if p.suffix.lower() in (".htm", ".html"))
    if not cli.is_file() or not pages:
        sys.exit(f"hostile_runs: needs {cli} and the Word corpus at {corpus}")
    texts = [p.read_bytes() for p in pages]
    rnd = random.Random(args.seed)
    runs = collections.Counter()
    keep = pathlib.Path(args.keep or tempfile.mkdtemp(prefix="sapwick-hostile-"))
    keep.mkdir(parents=True, exist_ok=True)
    kept = 0
    with tempfile.TemporaryDirectory() as work:
        mutant_path = pathlib.Path(work) / "mutant.htm"
        for number in range(args.mutants):
            page = rnd.randrange(len(texts))
            kind, text = mutate(texts[page], rnd)
            mutant_path.write_bytes(text)
            for level in LEVELS:
                run = subprocess.run([cli, "-q", "--verify", "--level", level, mutant_path],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                     check=False)
                runs[(kind, run.returncode)] += 1
                if run.returncode == 0:
                    continue
                kept += 1
                name = f"{number:05d}-{level}-{kind.replace(' ', '_')}"
                (keep / f"{name}.htm").write_bytes(text)
                said = run.stderr.decode("utf-8", "replace").splitlines()[:1]
                (keep / f"{name}.txt").write_text(f"{pages[page]}\n{said}\n", encoding="utf-8")
    print(f"{args.mutants} mutants x {len(LEVELS)} levels, seed {args.seed}")
    print(f"{'mutation':26} {'exit':>4} {'runs':>6}")
    for (kind, code), count in sorted(runs.items()):
        print(f"{kind:26} {code:>4} {count:>6}")
    faults = sum(count for (_, code), count in runs.items() if code not in (0, 1))
    print(f"refused or failed: {kept}, kept in {keep}; faults (exit other than 0 or 1): {faults}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
