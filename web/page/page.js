// The page: it gathers the chosen files, has the worker optimize each page (as `sapwick-cli
// --out-dir` stores it), shows the figures, the original beside the result and the HTML text,
// and packs the results with their pictures into a .zip.
'use strict';

const PREVIEW_LIMIT = 8 * 1024 * 1024;  // larger documents are previewed only when asked for
const TEXT_LIMIT = 40000;               // characters of the HTML text shown, as the window shows

const $ = (id) => document.getElementById(id);
const state = {
  lang: 'ru',
  documents: [],  // { path, dir, name, file, status, result, reason, zipDir }
  files: new Map(),  // path -> File, every file chosen
  selected: 0,
  run: 0,  // which run of the optimizer is current: a new choice or level starts another
  busy: null,
  phase: 'waiting',  // the state line: waiting, working (on current) or finished
  current: '',
  urls: [],
};

// ---- The worker -------------------------------------------------------------------------------

const worker = (() => {
  const source = [sapwickEngineModule, sapwickZipModule, sapwickWorkerMain].map(String).join('\n') +
    '\nsapwickWorkerMain(self, sapwickEngineModule(), sapwickZipModule());\n';
  const instance = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
  const pending = new Map();
  let next = 1;
  instance.addEventListener('message', (event) => {
    const message = event.data;
    const job = pending.get(message.id);
    if (!job) return;
    if (message.type === 'progress') {
      if (job.onProgress) job.onProgress(message.position);
      return;
    }
    pending.delete(message.id);
    if (message.type === 'done') job.resolve(message.result);
    else job.reject(Object.assign(new Error(message.message), { code: message.code }));
  });
  const bytes = Uint8Array.from(atob(sapwickWasmBase64), (c) => c.charCodeAt(0));
  const started = WebAssembly.compile(bytes).then((module) => instance.postMessage({ type: 'start', module }));
  return {
    started,
    ask(message, transfer = [], onProgress = null) {
      const id = next++;
      return new Promise((resolve, reject) => {
        pending.set(id, { resolve, reject, onProgress });
        instance.postMessage({ ...message, id }, transfer);
      });
    },
  };
})();

// ---- Texts ------------------------------------------------------------------------------------

const texts = () => sapwickTexts[state.lang];

function setLanguage(lang) {
  state.lang = lang;
  document.documentElement.lang = lang;
  try { localStorage.setItem('sapwick-language', lang); } catch (ignored) { /* file:// may refuse */ }
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = texts()[element.dataset.text];
  }
  document.title = texts().title;
  render();
}

function startingLanguage() {
  let chosen = null;
  try { chosen = localStorage.getItem('sapwick-language'); } catch (ignored) { /* none kept */ }
  if (chosen === 'ru' || chosen === 'en') return chosen;
  const wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'ru'];
  for (const lang of wanted) {
    if (/^ru\b/i.test(lang)) return 'ru';
    if (/^en\b/i.test(lang)) return 'en';
  }
  return 'en';
}

// ---- Files and paths --------------------------------------------------------------------------

const dirOf = (path) => (path.includes('/') ? path.slice(0, path.lastIndexOf('/')) : '');
const nameOf = (path) => path.slice(path.lastIndexOf('/') + 1);

// A path inside what was chosen, its "." and ".." steps taken; null when it leaves it.
function normalize(path) {
  const parts = [];
  for (const part of path.split('/')) {
    if (part === '' || part === '.') continue;
    if (part === '..') {
      if (!parts.length) return null;
      parts.pop();
    } else parts.push(part);
  }
  return parts.join('/');
}

async function entryFiles(entry, out) {
  if (entry.isFile) {
    const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
    out.push({ path: entry.fullPath.replace(/^\//, ''), file });
  } else if (entry.isDirectory) {
    const reader = entry.createReader();
    for (;;) {
      const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
      if (!batch.length) break;
      for (const child of batch) await entryFiles(child, out);
    }
  }
}

async function droppedFiles(transfer) {
  const entries = [...transfer.items].map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry()).filter(Boolean);
  if (!entries.length) return [...transfer.files].map((file) => ({ path: file.name, file }));
  const out = [];
  for (const entry of entries) await entryFiles(entry, out);
  return out;
}

// The pages among the chosen files: .htm and .html files outside Word's picture folders (which
// hold a filelist.xml); without any, every file, so that one that is no page is told so.
function pickDocuments(files) {
  const wordFolders = new Set(files.filter((f) => nameOf(f.path).toLowerCase() === 'filelist.xml').map((f) => dirOf(f.path)));
  const outside = files.filter((f) => !wordFolders.has(dirOf(f.path)));
  const pages = outside.filter((f) => /\.html?$/i.test(f.path));
  const chosen = (pages.length ? pages : outside).sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
  // The results mirror the folders below the one all pages share.
  const dirs = chosen.map((f) => dirOf(f.path).split('/').filter(Boolean));
  let common = dirs.length ? dirs[0].length : 0;
  for (const dir of dirs) {
    let same = 0;
    while (same < Math.min(common, dir.length) && dir[same] === dirs[0][same]) ++same;
    common = same;
  }
  return chosen.map((f, i) => ({
    path: f.path,
    dir: dirOf(f.path),
    name: nameOf(f.path),
    zipDir: dirs[i].slice(common).map((part) => `${part}/`).join(''),
    file: f.file,
    status: 'waiting',
    result: null,
    reason: '',
  }));
}

// The chosen file a picture reference of a document names: by its path from the document's
// folder, else the one chosen file of that name (files chosen without their folder).
function pictureFile(doc, reference) {
  let value = reference.replace(/\\/g, '/');
  try { value = decodeURIComponent(value); } catch (ignored) { /* kept as written */ }
  if (/^[a-z][a-z0-9+.-]*:/i.test(value) || value.startsWith('/')) return null;
  const path = normalize(doc.dir ? `${doc.dir}/${value}` : value);
  if (path === null) return null;
  if (state.files.has(path)) return state.files.get(path);
  const named = [...state.files.entries()].filter(([p]) => nameOf(p) === nameOf(path));
  return named.length === 1 ? named[0][1] : null;
}

// ---- Optimizing -------------------------------------------------------------------------------

async function choose(files) {
  state.files = new Map(files.map((f) => [f.path, f.file]));
  state.documents = pickDocuments(files);
  state.selected = 0;
  await optimizeAll();
}

const level = () => document.querySelector('input[name=level]:checked').value;

async function optimizeAll() {
  const run = ++state.run;
  const docs = state.documents;
  for (const doc of docs) Object.assign(doc, { status: 'waiting', result: null, reason: '' });
  render();
  if (!docs.length) return;
  let done = 0;
  const work = (async () => {
    await worker.started;
    try {
      applyBatchRules(docs, await worker.ask({ type: 'checkBatch', paths: docs.map((d) => d.zipDir + d.name) }));
    } catch (error) {
      // The engine itself failed: no page can be optimized, and each says why.
      for (const doc of docs) Object.assign(doc, { status: 'failed', reason: error.code || 'error', message: error.message });
      return;
    }
    for (const doc of docs) {
      if (run !== state.run) return;
      if (doc.status === 'refused') { ++done; continue; }
      doc.status = 'working';
      showProgress(done / docs.length, doc);
      try {
        const bytes = await doc.file.arrayBuffer();
        doc.result = await worker.ask(
          { type: 'optimize', bytes, level: level(), name: doc.name, skipOptimized: docs.length > 1 },
          [bytes],
          (position) => { if (run === state.run) showProgress((done + position / 25) / docs.length, doc); });
        doc.status = 'optimized';
      } catch (error) {
        doc.status = error.code === 'already-optimized' ? 'skipped' : 'failed';
        doc.reason = error.code || 'error';
        doc.message = error.message;
      }
      ++done;
      if (run === state.run) render();
    }
  })();
  state.busy = work;
  await work;
  if (run !== state.run) return;
  state.busy = null;
  showProgress(0, null);
  state.phase = 'finished';
  render();
  if (docs.length === 1 || state.selected < docs.length) await showPreview(docs[state.selected]);
}

// The command line's batch rules, before any page is optimized: two pages whose pictures would go
// into one folder of the .zip are both refused.
function applyBatchRules(docs, rulings) {
  rulings.forEach((ruling, i) => {
    if (!ruling.refusal) return;
    const doc = docs[i];
    doc.status = 'refused';
    doc.reason = ruling.refusal;
    doc.other = docs[ruling.other].zipDir + docs[ruling.other].name;
    doc.folder = ruling.pictureFolder;
  });
}

function showProgress(fraction, doc) {
  $('progress').value = fraction;
  if (!doc) return;
  state.phase = 'working';
  state.current = doc.path;
  showPhase();
}

// ---- Showing ----------------------------------------------------------------------------------

// The state line, as the window's status bar says it.
function showPhase() {
  const t = texts();
  $('state').textContent = state.phase === 'finished' ? t.stateFinished
    : state.phase === 'working' ? t.stateProcessing + state.current : t.stateWaiting;
}

function reasonText(doc) {
  const t = texts();
  switch (doc.reason) {
    case 'not-html': return t.reasonNotHtml;
    case 'no-body': return t.reasonNoBody;
    case 'not-decodable': return t.reasonNotDecodable;
    case 'already-optimized': return t.reasonAlreadyOptimized;
    case 'engine-stopped': return t.reasonTooLarge;
    // The module's message names the line ("line 12 holds a NUL byte; ..."): only its number is
    // taken, to be worded in the page's language.
    case 'nul-byte': return t.reasonNulByte((/line (\d+)/.exec(doc.message || '') || [])[1] ?? '?');
    case 'shares-picture-folder': return t.reasonConflict(doc.other, doc.folder);
    default: return doc.message || doc.reason;
  }
}

// The notice the window shows for a single document it could not open or optimize.
function singleNotice(doc) {
  const t = texts();
  switch (doc.reason) {
    case 'not-html': return t.msgNotHtml;
    case 'no-body': return t.msgNoBody;
    default: return `${t.msgNotOptimized}\n${doc.path} (${reasonText(doc)})`;
  }
}

function figureLines(element, lines) {
  element.replaceChildren(...lines.map(([label, value]) => {
    const line = document.createElement('div');
    line.textContent = label + value;
    return line;
  }));
}

function render() {
  const t = texts();
  const docs = state.documents;
  const optimized = docs.filter((d) => d.result);
  const notices = [];
  if (docs.length === 1) {
    const doc = docs[0];
    if (doc.status === 'failed') notices.push({ text: singleNotice(doc), error: true });
    if (doc.result && doc.result.notWord) notices.push({ text: t.msgNotWord });
  } else {
    const left = docs.filter((d) => d.status === 'failed' || d.status === 'refused' || d.status === 'skipped');
    if (left.length && !state.busy) {
      notices.push({ text: [t.msgBatchNotStored, ...left.map((d) => `${d.path} (${reasonText(d)})`)].join('\n'), error: true });
    }
  }
  const missing = optimized.reduce((sum, d) => sum + d.result.pictures.filter((p) => !pictureFile(d, p.source)).length, 0);
  if (missing && !state.busy) notices.push({ text: t.missingPictures(missing) });
  $('notices').replaceChildren(...notices.map((notice) => {
    const element = document.createElement('div');
    element.textContent = notice.text.replace(/\r\n/g, '\n');
    if (notice.error) element.className = 'error';
    return element;
  }));

  const sum = (key) => optimized.reduce((total, d) => total + d.result[key], 0);
  if (docs.length <= 1) {
    const result = docs[0] && docs[0].result;
    figureLines($('before'), [
      [t.labelFileName, docs[0] ? docs[0].name : ''],
      [t.labelFileSize, result ? result.bytesBefore : ''],
      [t.labelTagCount, result ? result.tagsBefore : ''],
    ]);
    figureLines($('after'), [
      [t.labelFileSize, result ? result.bytesAfter : ''],
      [t.labelRemovedTags, result ? result.tagsBefore - result.tagsAfter : ''],
      [t.labelRemovedBytes, result ? result.bytesBefore - result.bytesAfter : ''],
    ]);
  } else {
    figureLines($('before'), [
      [t.labelFilesChosen, docs.length],
      [t.labelTotalSize, sum('bytesBefore')],
      [t.labelTotalTags, sum('tagsBefore')],
    ]);
    figureLines($('after'), [
      [t.labelFilesOptimized, optimized.length],
      [t.labelTotalSize, sum('bytesAfter')],
      [t.labelTotalRemovedTags, sum('tagsBefore') - sum('tagsAfter')],
      [t.labelRemovedBytes, sum('bytesBefore') - sum('bytesAfter')],
    ]);
  }
  showPhase();

  $('batch').hidden = docs.length < 2;
  $('batch-rows').replaceChildren(...docs.map((doc, i) => {
    const row = document.createElement('tr');
    row.dataset.index = i;
    if (i === state.selected) row.className = 'selected';
    const cells = [doc.path, doc.result ? doc.result.bytesBefore : '', doc.result ? doc.result.bytesAfter : '',
      doc.result || doc.status === 'waiting' || doc.status === 'working' ? '' : reasonText(doc)];
    for (const value of cells) {
      const cell = document.createElement('td');
      cell.textContent = value;
      row.append(cell);
    }
    return row;
  }));
  const download = $('download');
  download.textContent = docs.length > 1 ? t.downloadBatch : t.download;
  download.disabled = !!state.busy || !optimized.length;
}

function decoderFor(charset) {
  try {
    return new TextDecoder(charset);
  } catch (unknown) {
    return new TextDecoder('windows-1251');  // the code page the program writes
  }
}

function pictureUrl(file) {
  if (!file) return '';
  if (!file.sapwickUrl) {
    file.sapwickUrl = URL.createObjectURL(file);
    state.urls.push(file);
  }
  return file.sapwickUrl;
}

// The document as the iframe shows it: its pictures from the chosen files, nothing else loaded
// (no script runs: the frames are sandboxed), whatever the document links to.
function shownHtml(bytes, charset, urlOf) {
  const parsed = new DOMParser().parseFromString(decoderFor(charset).decode(bytes), 'text/html');
  for (const element of parsed.querySelectorAll('img[src], [background]')) {
    const attribute = element.hasAttribute('src') && element.localName === 'img' ? 'src' : 'background';
    element.setAttribute(attribute, urlOf(element.getAttribute(attribute)));
  }
  const policy = parsed.createElement('meta');
  policy.setAttribute('http-equiv', 'Content-Security-Policy');
  policy.setAttribute('content', "default-src 'none'; img-src blob:; style-src 'unsafe-inline'");
  parsed.head.prepend(policy);
  return parsed.documentElement.outerHTML;
}

async function showPreview(doc, asked = false) {
  const section = $('preview');
  if (!doc || !doc.result) {
    section.hidden = true;
    return;
  }
  section.hidden = false;
  const result = doc.result;
  const large = result.bytesBefore > PREVIEW_LIMIT && !asked;
  $('preview-wait').hidden = !large;
  const text = decoderFor(result.charset).decode(result.data.subarray(0, TEXT_LIMIT * 4));
  $('html').value = text.length > TEXT_LIMIT || result.data.length > TEXT_LIMIT * 4
    ? `${text.slice(0, TEXT_LIMIT)}\n${texts().textCut}` : text;
  if (large) {
    $('original').srcdoc = '';
    $('result').srcdoc = '';
    $('preview-show').onclick = () => showPreview(doc, true);
    return;
  }
  const targets = new Map(result.pictures.map((p) => [p.target, p.source]));
  const original = new Uint8Array(await doc.file.arrayBuffer());
  $('original').srcdoc = shownHtml(original, result.charset, (src) => pictureUrl(pictureFile(doc, src)));
  $('result').srcdoc = shownHtml(result.data, result.charset, (src) => {
    const source = targets.get(src) ?? src;
    return pictureUrl(pictureFile(doc, source));
  });
}

// ---- The .zip ---------------------------------------------------------------------------------

async function download() {
  const docs = state.documents.filter((d) => d.result);
  const entries = [];
  for (const doc of docs) {
    entries.push({ path: doc.zipDir + doc.name, bytes: doc.result.data.slice(), compress: true });
    const seen = new Set();
    for (const picture of doc.result.pictures) {
      const file = pictureFile(doc, picture.source);
      if (!file || seen.has(picture.target)) continue;
      seen.add(picture.target);
      entries.push({ path: doc.zipDir + picture.target, file, compress: false });
    }
  }
  const blob = await worker.ask({ type: 'zip', entries });
  const single = state.documents.length === 1;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = single ? `${docs[0].name.replace(/\.[^.]*$/, '') || docs[0].name}.zip` : 'sapwick.zip';
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// ---- Wiring -----------------------------------------------------------------------------------

function forget() {
  for (const file of state.urls) URL.revokeObjectURL(file.sapwickUrl);
  state.urls = [];
}

$('files').addEventListener('change', (event) => {
  forget();
  choose([...event.target.files].map((file) => ({ path: file.name, file })));
  event.target.value = '';
});
$('folder').addEventListener('change', (event) => {
  forget();
  choose([...event.target.files].map((file) => ({ path: file.webkitRelativePath || file.name, file })));
  event.target.value = '';
});
const drop = $('drop');
drop.addEventListener('dragover', (event) => { event.preventDefault(); drop.classList.add('over'); });
drop.addEventListener('dragleave', () => drop.classList.remove('over'));
drop.addEventListener('drop', async (event) => {
  event.preventDefault();
  drop.classList.remove('over');
  forget();
  choose(await droppedFiles(event.dataTransfer));
});
for (const radio of document.querySelectorAll('input[name=level]')) {
  radio.addEventListener('change', () => optimizeAll());
}
$('language').addEventListener('click', () => {
  setLanguage(state.lang === 'ru' ? 'en' : 'ru');
});
$('batch-rows').addEventListener('click', (event) => {
  const row = event.target.closest('tr[data-index]');
  if (!row) return;
  state.selected = Number(row.dataset.index);
  render();
  if (!state.busy) showPreview(state.documents[state.selected]);
});
$('download').addEventListener('click', () => download());

setLanguage(startingLanguage());

// For the page's tests and for scripts: the documents and a promise of the current run's end.
window.sapwickPage = {
  state,
  ready: worker.started,
  idle: async () => { while (state.busy) await state.busy; },
};
