// The package's results are the command line's bytes on every document of the Word corpus at
// every level: to standard output without a name, as --out-dir stores them with one.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { test } from 'node:test';

import { optimize, verify } from '../index.js';
import { cliOutput, cliPath, corpusDocuments, levels, noCli, noCorpus } from './helpers.mjs';

const documents = corpusDocuments();
const skip = !documents ? noCorpus : !existsSync(cliPath) ? noCli : false;

test('every corpus document at every level equals sapwick-cli -q --level L', { skip }, () => {
  let compared = 0;
  for (const document of documents) {
    const bytes = readFileSync(document.path);
    for (const level of levels) {
      const expected = cliOutput(['-q', '--level', level, document.path]);
      const result = optimize(bytes, { level });
      assert.ok(Buffer.from(result.data).equals(expected), `${document.file} at ${level}`);
      ++compared;
    }
  }
  console.log(`byte-identical to sapwick-cli: ${compared} of ${documents.length * levels.length}`);
});

test('with its name, a result and its pictures are what --out-dir stores', { skip }, () => {
  const out = mkdtempSync(join(tmpdir(), 'sapwick-web-'));
  try {
    let compared = 0;
    for (const document of documents) {
      const bytes = readFileSync(document.path);
      const name = basename(document.path);
      for (const level of levels) {
        const folder = join(out, `${document.id}-${level}`);
        cliOutput(['-q', '--level', level, '--out-dir', folder, document.path]);
        const result = optimize(bytes, { level, name });
        assert.ok(Buffer.from(result.data).equals(readFileSync(join(folder, name))),
          `${document.file} at ${level}`);
        // The command line makes the picture folder for any picture listed, and copies those
        // the document's folder has.
        const copied = readdirSync(folder, { recursive: true }).filter((f) => f !== name).sort();
        const pictureFolders = new Set(result.pictures.map((p) => p.target.split('/')[0]));
        const there = result.pictures
          .filter((p) => existsSync(join(document.path, '..', p.source)))
          .map((p) => p.target);
        assert.deepEqual(copied, [...pictureFolders, ...there].sort(), `${document.file} pictures`);
        ++compared;
      }
    }
    console.log(`byte-identical to sapwick-cli --out-dir: ${compared} of ${documents.length * levels.length}`);
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
});

test('every corpus result passes the check --verify makes', { skip: documents ? false : noCorpus }, () => {
  for (const document of documents) {
    const bytes = readFileSync(document.path);
    const check = verify(bytes, optimize(bytes, { level: 'clean' }));
    assert.equal(check.summary, '', document.file);
    assert.ok(check.passed, document.file);
  }
});
