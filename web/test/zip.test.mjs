// The page's .zip writer, in Node: what unzip and Python's zipfile read back from it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import vm from 'node:vm';

import { webDir } from './helpers.mjs';

// zip.js is a classic script of the page: run it as the page does and take its function.
const context = vm.createContext({ Blob, Response, CompressionStream, TextEncoder, Uint8Array, Uint32Array, DataView, ArrayBuffer, RangeError, Date, Math });
vm.runInContext(`${readFileSync(join(webDir, 'page', 'zip.js'), 'utf8')}\nthis.zip = sapwickZipModule();`, context);
const { makeZip, crc32 } = context.zip;
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

test('crc32 gives the check value of the standard', () => {
  assert.equal(crc32(new TextEncoder().encode('123456789')), 0xcbf43926);
  assert.equal(crc32(new Uint8Array(0)), 0);
});

test('stored and deflated entries, Cyrillic names and an empty file read back whole', async () => {
  const text = new TextEncoder().encode('<p>Запись</p>\r\n'.repeat(1000));
  const picture = Uint8Array.from({ length: 5000 }, (_, i) => (i * 7919) % 256);
  const entries = [
    { path: 'Словарь.htm', bytes: text, compress: true },
    { path: 'Словарь/image001.jpg', bytes: picture, compress: false },
    { path: 'sub/empty.htm', bytes: new Uint8Array(0), compress: true },
  ];
  const blob = await makeZip(entries, new Date(2024, 4, 17, 13, 45, 30));
  const folder = mkdtempSync(join(tmpdir(), 'sapwick-zip-'));
  try {
    const path = join(folder, 'test.zip');
    writeFileSync(path, Buffer.from(await blob.arrayBuffer()));
    execFileSync('unzip', ['-tq', path]);
    const listing = JSON.parse(execFileSync('python3', ['-c', `
import json, sys, zipfile, hashlib
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
print(json.dumps([[i.filename, i.compress_type, list(i.date_time), hashlib.sha256(z.read(i)).hexdigest()] for i in z.infolist()]))
`, path]).toString());
    assert.deepEqual(listing.map(([name, method, date]) => [name, method, date]), [
      ['Словарь.htm', 8, [2024, 5, 17, 13, 45, 30]],
      ['Словарь/image001.jpg', 0, [2024, 5, 17, 13, 45, 30]],
      ['sub/empty.htm', 0, [2024, 5, 17, 13, 45, 30]],
    ]);
    entries.forEach((entry, i) => assert.equal(listing[i][3], sha256(entry.bytes), entry.path));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

