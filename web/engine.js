// The WebAssembly engine behind the package and the page: it instantiates the module
// (sapwick.wasm) and turns its plain C functions into optimize, verify and pictureFolderName.
// It imports nothing, so that the page can also load it as a classic script in a Web Worker.

export const LEVELS = ['maximum', 'approximate', 'clean'];

// What optimize throws for a document it does not optimize; code says why.
export class SapwickError extends Error {
  constructor(code, message) {
    super(message);
    this.name = 'SapwickError';
    this.code = code;
  }
}

// The statuses of a document, in the order the module numbers them.
const STATUS_CODES = ['optimized', 'not-decodable', 'not-html', 'no-body', 'already-optimized',
  'nul-byte'];

// The batch refusals, in the order the module numbers them.
const REFUSALS = ['', 'repeated', 'overwrites-other', 'replaces-itself', 'shares-picture-folder'];

const utf8 = new TextDecoder();
const utf8Encoder = new TextEncoder();

// An engine on a compiled module: source is the .wasm bytes or a WebAssembly.Module.
export async function instantiate(source) {
  const module = source instanceof WebAssembly.Module ? source : await WebAssembly.compile(source);
  let progress = null;
  let instance = null;
  let exports = null;
  // The module stops itself (proc_exit) only when it cannot go on, for lack of memory above all;
  // its state is then lost, so the next call starts a fresh one.
  class Stopped extends Error {}
  const imports = {
    env: {
      sapwick_progress: (position) => {
        if (progress) progress(Math.min(position, 25));
      },
      emscripten_notify_memory_growth: () => {},
    },
    wasi_snapshot_preview1: {
      proc_exit: (code) => {
        throw new Stopped(`the engine stopped (${code})`);
      },
    },
  };
  // A system call that some code of the module could make but no path of it does (no file
  // system inside): it fails as one the system does not have.
  const ENOSYS = 52;
  for (const wanted of WebAssembly.Module.imports(module)) {
    const table = imports[wanted.module] ?? (imports[wanted.module] = {});
    if (table[wanted.name] || wanted.kind !== 'function') continue;
    if (wanted.module === 'wasi_snapshot_preview1') table[wanted.name] = () => ENOSYS;
    else if (wanted.name.startsWith('__syscall_')) table[wanted.name] = () => -ENOSYS;
    else throw new Error(`sapwick: the module needs ${wanted.module}.${wanted.name}, which this engine.js does not give`);
  }
  const start = () => {
    instance = new WebAssembly.Instance(module, imports);
    exports = instance.exports;
    exports._initialize();
  };
  start();

  const heap = () => new Uint8Array(exports.memory.buffer);
  const put = (bytes) => {
    const pointer = exports.sapwick_alloc(bytes.length);
    heap().set(bytes, pointer);
    return pointer;
  };
  const bytesOf = (record, index) => {
    const pointer = exports.sapwick_text(record, index);
    return heap().slice(pointer, pointer + exports.sapwick_text_size(record, index));
  };
  const textOf = (record, index) => utf8.decode(bytesOf(record, index));
  const numberOf = (record, index) => exports.sapwick_number(record, index);

  // Runs one call of the module with its arguments in its memory, freed after, whatever happens.
  const call = (inputs, run) => {
    const pointers = [];
    let record = 0;
    try {
      for (const bytes of inputs) pointers.push(put(bytes));
      record = run(pointers);
      return record;
    } catch (error) {
      if (error instanceof Stopped) {
        start();
        throw new SapwickError('engine-stopped', `${error.message}: the document may be too large for memory`);
      }
      throw error;
    } finally {
      if (exports) for (const pointer of pointers) exports.sapwick_dealloc(pointer);
    }
  };
  const read = (record, reader) => {
    try {
      return reader(record);
    } finally {
      exports.sapwick_free(record);
    }
  };

  function optimize(bytes, options = {}) {
    const input = asBytes(bytes, 'bytes');
    const level = LEVELS.indexOf(options.level ?? 'approximate');
    if (level < 0) throw new RangeError(`unknown level ${options.level}: maximum, approximate or clean`);
    const name = utf8Encoder.encode(options.name ?? '');
    progress = options.onProgress ?? null;
    try {
      const record = call([input, name], ([data, namePointer]) =>
        exports.sapwick_optimize(data, input.length, level, namePointer, name.length,
          options.skipOptimized ? 1 : 0, progress ? 1 : 0));
      return read(record, (r) => {
        const status = STATUS_CODES[numberOf(r, 0)];
        if (status !== 'optimized') throw new SapwickError(status, textOf(r, 1));
        const pictures = [];
        for (let i = 0; i < numberOf(r, 6); ++i) {
          pictures.push({ source: textOf(r, 3 + 2 * i), target: textOf(r, 4 + 2 * i) });
        }
        const data = bytesOf(r, 0);
        // The sizes of the bytes in and out, as sapwick-cli --stats gives those of the files it
        // reads and writes (the module's own figures are the window's, before the line model).
        return {
          data,
          bytesBefore: input.length,
          bytesAfter: data.length,
          tagsBefore: numberOf(r, 3),
          tagsAfter: numberOf(r, 4),
          pictures,
          charset: textOf(r, 2) || 'windows-1251',
          notWord: numberOf(r, 5) !== 0,
        };
      });
    } finally {
      progress = null;
    }
  }

  function verify(input, result) {
    const document = asBytes(input, 'input');
    const optimized = asBytes(result && result.data ? result.data : result, 'result');
    const record = call([document, optimized], ([a, b]) =>
      exports.sapwick_verify(a, document.length, b, optimized.length));
    return read(record, (r) => {
      const lostPictures = [];
      for (let i = 0; i < numberOf(r, 9); ++i) lostPictures.push(textOf(r, 5 + i));
      return {
        passed: numberOf(r, 0) !== 0,
        summary: textOf(r, 0),
        wordsChanged: numberOf(r, 1),
        firstChange: numberOf(r, 1) === 0 ? null
          : { byte: numberOf(r, 2), before: textOf(r, 1), after: textOf(r, 2) },
        lostPictures,
        brokenLinks: numberOf(r, 3),
        firstBrokenLink: textOf(r, 3),
        lostTables: numberOf(r, 4),
        lostRows: numberOf(r, 5),
        lostCells: numberOf(r, 6),
        lostLineBreaks: numberOf(r, 7),
        strayTextTags: numberOf(r, 8),
        firstStrayTextTag: textOf(r, 4),
      };
    });
  }

  // The folder the pictures of a result stored under fileName go into ("" when they stay where
  // they are), as the window's Save and the command line's batches name it.
  function pictureFolderName(fileName) {
    const name = utf8Encoder.encode(fileName);
    const record = call([name], ([pointer]) => exports.sapwick_picture_folder(pointer, name.length));
    return read(record, (r) => textOf(r, 0));
  }

  // The batch rules over the results of a batch, each a path ("sub/report.htm") where it is
  // stored with its pictures: for each, the refusal ("" for none, "shares-picture-folder"...),
  // the index of the result it names and the folder its pictures go into.
  function checkBatch(paths) {
    const joined = utf8Encoder.encode(paths.join('\0'));
    const record = call([joined], ([pointer]) => exports.sapwick_check_batch(pointer, joined.length));
    return read(record, (r) => paths.map((_, i) => ({
      refusal: REFUSALS[numberOf(r, 2 * i)],
      other: numberOf(r, 2 * i + 1),
      pictureFolder: textOf(r, i),
    })));
  }

  return { optimize, verify, pictureFolderName, checkBatch };
}

function asBytes(value, what) {
  if (value instanceof Uint8Array) return value;
  if (value instanceof ArrayBuffer) return new Uint8Array(value);
  if (ArrayBuffer.isView(value)) return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
  throw new TypeError(`${what} must be a Uint8Array or an ArrayBuffer`);
}
