// The package's calls on small documents: what it refuses and how it says so (the command line's
// words), the check of a damaged result, progress, and the UTF-16 pages Word writes.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { LEVELS, SapwickError, checkBatch, optimize, pictureFolderName, verify } from '../index.js';
import { cliOutput, cliPath, noCli } from './helpers.mjs';

const bytes = (text) => new TextEncoder().encode(text);
const text = (data) => new TextDecoder().decode(data);

const page =
  '<html><head><meta name=Generator content="Microsoft Word 11"><title>T</title></head>' +
  '<body lang=RU>\r\n<p class=MsoNormal>Carlos Castaneda wrote ' +
  '<img width=20 height=10 src="a_files/image001.gif"> this.</p>\r\n</body></html>';

test('documents that are not optimized throw SapwickError with the command line\'s reason', () => {
  const cases = [
    ['<html><body>hi</body>', 'not-html', 'not an HTML file (no </html> at its end)'],
    ['<html>\r\n\0\0', 'not-html', 'the text ends at a NUL byte in line 2, before </html>'],
    // The text after the NUL byte would be lost.
    ['<html>\r\n\0junk</html>', 'nul-byte', 'line 2 holds a NUL byte; the text after it would be lost'],
    ['<html><head></head></html>', 'no-body', 'no <body> tag: nothing to optimize'],
    // A byte order mark, "<", then half of a surrogate pair.
    [new Uint8Array([0xff, 0xfe, 0x3c, 0x00, 0x00, 0xd8, 0x41, 0x00]), 'not-decodable',
      'it begins with a UTF-16 byte order mark, but byte 5 and on are no UTF-16 text'],
  ];
  for (const [input, code, message] of cases) {
    assert.throws(() => optimize(typeof input === 'string' ? bytes(input) : input),
      (error) => error instanceof SapwickError && error.code === code && error.message === message);
  }
});

test('a result of this program is optimized again unless skipOptimized says no', () => {
  const result = optimize(bytes(page)).data;
  assert.doesNotThrow(() => optimize(result));
  assert.throws(() => optimize(result, { skipOptimized: true }),
    (error) => error.code === 'already-optimized' && error.message === 'already optimized, left as it is');
});

test('levels, names and inputs that are not bytes', () => {
  assert.deepEqual(LEVELS, ['maximum', 'approximate', 'clean']);
  assert.throws(() => optimize(bytes(page), { level: 'tidy' }), RangeError);
  assert.throws(() => optimize(page), TypeError);
  // An ArrayBuffer and a view into a larger buffer are read as the bytes they hold.
  const expected = optimize(bytes(page)).data;
  assert.deepEqual(optimize(bytes(page).buffer).data, expected);
  const padded = new Uint8Array(bytes(`xx${page}yy`).buffer, 2, page.length);
  assert.deepEqual(optimize(padded).data, expected);
});

test('with a name the pictures go into its picture folder; without one they stay', () => {
  const plain = optimize(bytes(page), { level: 'clean' });
  assert.deepEqual(plain.pictures, [{ source: 'a_files/image001.gif', target: 'a_files/image001.gif' }]);
  const stored = optimize(bytes(page), { level: 'clean', name: 'a.htm' });
  assert.deepEqual(stored.pictures, [{ source: 'a_files/image001.gif', target: 'a/image001.gif' }]);
  assert.match(text(stored.data), /<img src="a\/image001.gif">/);
  assert.equal(stored.charset, 'windows-1251');
  assert.equal(stored.notWord, false);
  assert.equal(optimize(bytes(page.replace('Microsoft Word 11', 'Writer'))).notWord, true);
});

test('the picture folder is named as the window\'s Save names it', () => {
  for (const [name, folder] of [['report.htm', 'report'], ['REPORT', 'REPORT_files'],
    ['Словарь.htm', 'Словарь'], ['penza.v1.htm', 'penza.v1'], ['a.b.htm', 'a.b']]) {
    assert.equal(pictureFolderName(name), folder, name);
  }
});

test('a batch refuses both results whose pictures would share a folder, as --out-dir does', () => {
  assert.deepEqual(checkBatch(['a.htm', 'b.htm', 'a.html', 'sub/a.htm']).map((r) => [r.refusal, r.other, r.pictureFolder]), [
    ['shares-picture-folder', 2, 'a'],
    ['', 0, 'b'],
    ['shares-picture-folder', 0, 'a'],
    ['', 0, 'sub/a'],
  ]);
});

test('progress goes up to 25 while a document is optimized', () => {
  const positions = [];
  optimize(bytes(page.replace('this.</p>', 'this.</p>\r\n<p>more</p>'.repeat(200))),
    { onProgress: (position) => positions.push(position) });
  assert.ok(positions.length > 2);
  assert.ok(positions.every((position) => position >= 0 && position <= 25), positions.join());
  assert.equal(positions.at(-1), 25);
});

test('verify finds what a damaged result lost, in the words of --verify', () => {
  const result = text(optimize(bytes(page), { level: 'clean' }).data);
  const damaged = result.replace('Carlos Castaneda', 'CarlosCastaneda').replace(/<img[^>]*>/, '');
  const check = verify(bytes(page), bytes(damaged));
  assert.equal(check.passed, false);
  assert.equal(check.summary,
    "2 words changed (first: 'Carlos Castaneda' became 'CarlosCastaneda' at byte 120); 1 picture lost (image001.gif)");
  assert.deepEqual(check.firstChange, { byte: 120, before: 'Carlos Castaneda', after: 'CarlosCastaneda' });
  assert.deepEqual(check.lostPictures, ['image001.gif']);
  assert.equal(verify(bytes(page), optimize(bytes(page))).passed, true);
});

test('a UTF-16 page gives the command line\'s bytes', { skip: existsSync(cliPath) ? false : noCli }, () => {
  const folder = mkdtempSync(join(tmpdir(), 'sapwick-web-'));
  try {
    const utf16 = page.replace('<title>', '<meta http-equiv=Content-Type content="text/html; charset=unicode"><title>Заметки');
    for (const [label, data] of [
      ['LE', Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(utf16, 'utf16le')])],
      ['BE', Buffer.concat([Buffer.from([0xfe, 0xff]), Buffer.from(utf16, 'utf16le').swap16()])],
    ]) {
      const path = join(folder, `${label}.htm`);
      writeFileSync(path, data);
      assert.deepEqual(Buffer.from(optimize(data).data), cliOutput(['-q', path]), label);
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

// The module counts the text before the line model adds its last line end, as the window's panels
// do; the package gives the sizes of the bytes in and out, as --stats gives those of the files.
test('the sizes are those of the bytes in and out, as --stats gives them', { skip: existsSync(cliPath) ? false : noCli }, () => {
  const folder = mkdtempSync(join(tmpdir(), 'sapwick-web-'));
  try {
    const path = join(folder, 'lf.htm');
    const input = bytes(page.replaceAll('\r\n', '\n') + '\n');
    writeFileSync(path, input);
    const result = optimize(input);
    const run = spawnSync(cliPath, ['--stats', '-q', path], { encoding: 'utf8' });
    const stats = JSON.parse(run.stderr.trim().split('\n')[0]);
    assert.equal(result.bytesBefore, input.length);
    assert.equal(result.bytesAfter, result.data.length);
    assert.equal(result.bytesBefore, stats.bytes_before);
    assert.equal(result.bytesAfter, stats.bytes_after);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
