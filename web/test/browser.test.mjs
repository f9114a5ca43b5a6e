// The page in headless Chromium (Debian's, driven by playwright-core): the corpus at every level
// byte for byte the command line's, in the page's engine and in its batches; a dropped page with
// its pictures shown in both frames; its .zip and the batch's; both languages; a 20 MB document
// that leaves the page answering; a file that is no page. Screenshots go to build-web/screenshots.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { cliOutput, cliPath, corpusDocuments, levels, noCli, noCorpus, sourceDir, webDir } from './helpers.mjs';

const pageUrl = pathToFileURL(join(webDir, 'page', 'index.html')).href;
const screenshots = join(sourceDir, 'build-web', 'screenshots');

function findChromium() {
  if (process.env.SAPWICK_CHROMIUM) return process.env.SAPWICK_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (dir && existsSync(join(dir, name))) return join(dir, name);
    }
  }
  return null;
}

let playwright = null;
try {
  playwright = await import('playwright-core');
} catch {
  // Not installed: npm could not reach its registry.
}
const chromiumPath = findChromium();
const skip = !playwright ? 'playwright-core is not installed (npm ci could not reach the registry)'
  : !chromiumPath ? 'no chromium on PATH (scripts/ensure-deps.sh installs it)'
    : !existsSync(join(webDir, 'page', 'sapwick-wasm.js')) ? 'the page is not built (scripts/build-web.sh)'
      : false;

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const documents = corpusDocuments();

describe('the page in Chromium', { skip }, () => {
  let browser;
  let scratch;

  before(async () => {
    mkdirSync(screenshots, { recursive: true });
    scratch = mkdtempSync(join(tmpdir(), 'sapwick-page-'));
    browser = await playwright.chromium.launch({
      executablePath: chromiumPath,
      // The sandbox stays on, but as root, where Chromium does not start with it.
      chromiumSandbox: process.getuid?.() !== 0,
      args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
    });
  });
  after(async () => {
    await browser?.close();
    rmSync(scratch, { recursive: true, force: true });
  });

  // A fresh page in a language; every request it makes that is not of its own files is kept.
  async function openPage(locale = 'en-US') {
    const context = await browser.newContext({ locale, viewport: { width: 1400, height: 1000 }, acceptDownloads: true });
    const page = await context.newPage();
    page.requests = [];
    page.on('request', (request) => {
      if (!/^(file|blob|data|about):/.test(request.url())) page.requests.push(request.url());
    });
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.goto(pageUrl);
    await page.evaluate(() => sapwickPage.ready);
    return page;
  }
  const idle = (page) => page.evaluate(() => sapwickPage.idle());
  const notices = (page) => page.locator('#notices').innerText();

  // Drops files onto the page as a person drags them there: [{ name, path }].
  async function dropFiles(page, files) {
    const payload = files.map((f) => ({ name: f.name, data: readFileSync(f.path).toString('base64') }));
    await page.evaluate(async (list) => {
      const transfer = new DataTransfer();
      for (const f of list) {
        transfer.items.add(new File([Uint8Array.from(atob(f.data), (c) => c.charCodeAt(0))], f.name));
      }
      const zone = document.getElementById('drop');
      zone.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      await new Promise((resolve) => setTimeout(resolve, 50));
      await sapwickPage.idle();
    }, payload);
  }

  async function downloadZip(page) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    const path = join(scratch, download.suggestedFilename());
    await download.saveAs(path);
    execFileSync('unzip', ['-tq', path]);  // throws when any entry is damaged
    // Python reads the names as the UTF-8 flag says, whatever this machine's locale, and
    // unpacks them beside the archive.
    const folder = `${path}.d`;
    const names = JSON.parse(execFileSync('python3', ['-c',
      'import json, sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n' +
      'z.extractall(sys.argv[2])\nprint(json.dumps(z.namelist()))', path, folder]).toString());
    return { path, folder, name: download.suggestedFilename(), names };
  }
  const zipEntry = (zip, name) => readFileSync(join(zip.folder, name));

  test('the corpus at every level: the command line\'s bytes, in the engine and in the batch, and the batch .zip',
    { skip: !documents ? noCorpus : !existsSync(cliPath) ? noCli : false, timeout: 600000 }, async () => {
      const page = await openPage();
      await page.setInputFiles('#folder', join(documents[0].path, '..', '..'));
      await idle(page);
      const chosen = await page.evaluate(() => sapwickPage.state.documents.map((d) => d.path));
      const byFile = new Map(documents.map((d) => [d.file, d]));
      const root = basename(join(documents[0].path, '..', '..'));
      assert.deepEqual(chosen.filter((p) => byFile.has(p.slice(root.length + 1))).length, documents.length);

      // The engine in the page, on each file as chosen, without a name: standard output's bytes.
      const plain = await page.evaluate(async (levelNames) => {
        const bytes = Uint8Array.from(atob(sapwickWasmBase64), (c) => c.charCodeAt(0));
        const engine = await sapwickEngineModule().instantiate(bytes);
        const out = {};
        for (const doc of sapwickPage.state.documents) {
          const input = new Uint8Array(await doc.file.arrayBuffer());
          for (const level of levelNames) {
            const data = engine.optimize(input, { level }).data;
            const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', data));
            out[`${doc.path} ${level}`] = [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
          }
        }
        return out;
      }, levels);
      let plainSame = 0;
      let batchSame = 0;
      let zip = null;
      for (const level of levels) {
        for (const document of documents) {
          const expected = sha256(cliOutput(['-q', '--level', level, document.path]));
          assert.equal(plain[`${root}/${document.file} ${level}`], expected, `${document.file} at ${level}`);
          ++plainSame;
        }
        // The page's own run at this level: what --out-dir stores.
        await page.check(`input[name=level][value=${level}]`);
        await page.waitForTimeout(50);
        await idle(page);
        const results = await page.evaluate(async () => {
          const out = {};
          for (const doc of sapwickPage.state.documents) {
            if (!doc.result) continue;
            const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', doc.result.data));
            out[doc.path] = [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
          }
          return out;
        });
        for (const document of documents) {
          const out = join(scratch, `${document.id}-${level}`);
          cliOutput(['-q', '--level', level, '--out-dir', out, document.path]);
          const expected = sha256(readFileSync(join(out, basename(document.path))));
          assert.equal(results[`${root}/${document.file}`], expected, `batch: ${document.file} at ${level}`);
          ++batchSame;
        }
        if (level === 'clean') zip = await downloadZip(page);
      }
      console.log(`Chromium, byte-identical to sapwick-cli: ${plainSame} of ${documents.length * levels.length}; ` +
        `as --out-dir stores them: ${batchSame} of ${documents.length * levels.length}`);

      // The batch .zip holds every result and every picture the command line copied, byte for byte.
      assert.equal(zip.name, 'sapwick.zip');
      let pictures = 0;
      for (const document of documents) {
        const out = join(scratch, `${document.id}-clean`);
        for (const file of readdirSync(out, { recursive: true, withFileTypes: true })) {
          if (!file.isFile()) continue;
          const relative = join(file.parentPath ?? file.path, file.name).slice(out.length + 1);
          const entry = `${document.id}/${relative}`;
          assert.ok(zip.names.includes(entry), `${entry} in the .zip`);
          assert.ok(zipEntry(zip, entry).equals(readFileSync(join(out, relative))), entry);
          if (relative !== basename(document.path)) ++pictures;
        }
      }
      console.log(`the batch .zip: ${zip.names.length} entries, ${pictures} pictures, each as --out-dir writes it`);
      await page.locator('#batch-rows tr').nth(4).click();
      await idle(page);
      await page.screenshot({ path: join(screenshots, 'batch-zip-download.png') });
      assert.deepEqual(page.requests, []);
      assert.deepEqual(page.errors, []);
    });

  test('a dropped page with its pictures: both frames show them, the .zip holds them, in English and Russian',
    { skip: documents ? false : noCorpus }, async () => {
      const document = documents.find((d) => d.id === 'd005');
      const folder = join(document.path, '..', 'Notebook_2006_spring_files');
      const page = await openPage('en-US');
      assert.equal(await page.locator('legend').innerText(), 'Formatting');
      await dropFiles(page, [{ name: basename(document.path), path: document.path },
        { name: 'image001.jpg', path: join(folder, 'image001.jpg') }]);
      await page.waitForFunction(() => document.getElementById('result').contentDocument?.images.length > 0);
      for (const frame of ['original', 'result']) {
        const widths = await page.evaluate(async (id) => {
          const images = [...document.getElementById(id).contentDocument.images];
          await Promise.all(images.map((image) => image.decode().catch(() => {})));
          return images.map((image) => image.naturalWidth);
        }, frame);
        assert.ok(widths.length > 0 && widths.every((width) => width > 0), `${frame}: ${widths}`);
      }
      assert.match(await page.locator('#after').innerText(), /File size: \d+/);
      await page.screenshot({ path: join(screenshots, 'single-en.png') });

      const zip = await downloadZip(page);
      assert.equal(zip.name, 'Notebook_2006_spring.zip');
      assert.deepEqual(zip.names.sort(), ['Notebook_2006_spring.htm', 'Notebook_2006_spring/image001.jpg']);
      assert.ok(zipEntry(zip, 'Notebook_2006_spring/image001.jpg').equals(readFileSync(join(folder, 'image001.jpg'))));
      assert.match(zipEntry(zip, 'Notebook_2006_spring.htm').toString('latin1'), /src="Notebook_2006_spring\/image001.jpg"/);

      await page.click('#language');
      assert.equal(await page.locator('legend').innerText(), 'Форматирование');
      assert.match(await page.locator('#after').innerText(), /Размер файла: \d+/);
      assert.equal(await page.locator('#state').innerText(), 'Обработка закончена');
      await page.screenshot({ path: join(screenshots, 'single-ru.png') });
      // The choice is kept for the next visit.
      await page.reload();
      assert.equal(await page.locator('legend').innerText(), 'Форматирование');
      assert.deepEqual(page.requests, []);
    });

  test('the language follows the browser\'s', async () => {
    for (const [locale, legend] of [['ru-RU', 'Форматирование'], ['en-GB', 'Formatting'], ['de-DE', 'Formatting']]) {
      const page = await openPage(locale);
      assert.equal(await page.locator('legend').innerText(), legend, locale);
    }
  });

  test('a file that is not HTML gives the window\'s notice, in either language', async () => {
    const path = join(scratch, 'notes.txt');
    writeFileSync(path, 'Just a note, no page.\r\n');
    for (const [locale, notice] of [
      ['en-US', 'This file is not a file HTML\nor spoiled! Load file HTML!'],
      ['ru-RU', 'Этот файл не является файлом HTML\nили испорчен! Загрузите файл HTML!'],
    ]) {
      const page = await openPage(locale);
      await dropFiles(page, [{ name: 'notes.txt', path }]);
      assert.equal(await notices(page), notice, locale);
      assert.equal(await page.locator('#download').isDisabled(), true);
    }
  });

  // The module words the NUL refusal in English; the page takes only the line from it.
  test('a page a NUL byte would cut short is refused in the page\'s language, naming its line', async () => {
    const path = join(scratch, 'cut.htm');
    writeFileSync(path, '<html><body>\r\n<p>alpha\0beta gamma</p>\r\n</body></html>\r\n');
    for (const [locale, notice] of [
      ['en-US', 'The document was not optimized:\ncut.htm (line 2 holds a NUL byte; the text after it would be lost)'],
      ['ru-RU', 'Документ не обработан:\ncut.htm (в строке 2 стоит байт NUL: текст после него был бы потерян)'],
    ]) {
      const page = await openPage(locale);
      await dropFiles(page, [{ name: 'cut.htm', path }]);
      assert.equal(await notices(page), notice, locale);
      assert.equal(await page.locator('#download').isDisabled(), true);
    }
  });

  test('a 20 MB document leaves the page answering while it is optimized', { skip: documents ? false : noCorpus }, async () => {
    const source = readFileSync(documents.find((d) => d.id === 'd007').path, 'latin1');
    const bodyStart = source.indexOf('<body');
    const bodyEnd = source.lastIndexOf('</body>');
    const body = source.slice(source.indexOf('>', bodyStart) + 1, bodyEnd);
    const copies = Math.ceil(20e6 / body.length);
    const path = join(scratch, 'large.htm');
    writeFileSync(path, source.slice(0, bodyEnd) + body.repeat(copies) + source.slice(bodyEnd), 'latin1');
    const page = await openPage();
    await page.setInputFiles('#files', path);
    // While it runs: timers fire on time, a click is answered, and the progress bar moves.
    const seen = await page.evaluate(async () => {
      const lags = [];
      const progress = new Set();
      let answered = null;
      await new Promise((resolve) => setTimeout(resolve, 0));
      while (!sapwickPage.state.busy) await new Promise((resolve) => setTimeout(resolve, 1));
      while (sapwickPage.state.busy) {
        const start = performance.now();
        await new Promise((resolve) => setTimeout(resolve, 10));
        lags.push(performance.now() - start - 10);
        progress.add(document.getElementById('progress').value);
        if (answered === null && lags.length === 5) {
          const clicked = performance.now();
          document.getElementById('language').click();
          answered = document.querySelector('legend').textContent === 'Форматирование' ? performance.now() - clicked : -1;
        }
      }
      return { lags, progress: [...progress], answered };
    });
    await idle(page);
    const result = await page.evaluate(() => sapwickPage.state.documents[0].result);
    assert.ok(result.bytesBefore > 20e6, `${result.bytesBefore} bytes`);
    assert.ok(seen.lags.length >= 5, `${seen.lags.length} samples`);
    assert.ok(Math.max(...seen.lags) < 100, `the page waited ${Math.max(...seen.lags).toFixed(0)} ms`);
    assert.ok(seen.answered >= 0 && seen.answered < 100, `a click took ${seen.answered} ms`);
    assert.ok(seen.progress.some((value) => value > 0 && value < 1), `progress ${seen.progress}`);
    console.log(`20 MB: ${seen.lags.length} timer samples while it ran, longest wait ${Math.max(...seen.lags).toFixed(1)} ms`);
  });
});
