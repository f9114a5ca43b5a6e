// The WebAssembly engine's speed on the Word corpus beside the native one, and the size of what
// the npm package loads. Run after scripts/build-web.sh and a native build (for build/bin/corpus_bench):
//   node bench/web_bench.mjs [--seconds N]
// The package's optimize is timed whole (its bytes copied into the module, decoded, optimized,
// passed through the line model and copied out); corpus_bench times the native optimizer on text
// already read.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const sourceDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const webDir = join(sourceDir, 'web');
const seconds = Number(process.argv[process.argv.indexOf('--seconds') + 1]) || 2;
const corpusDir = process.env.SAPWICK_CORPUS ?? resolve(sourceDir, '..', 'shared', 'corpus');
const MiB = 1 << 20;

const { optimize } = await import(join(webDir, 'index.js'));

const manifest = readFileSync(join(corpusDir, 'MANIFEST.tsv'), 'utf8').trim().split('\n');
const fileColumn = manifest[0].split('\t').indexOf('file');
const documents = manifest.slice(1).map((row) => readFileSync(join(corpusDir, row.split('\t')[fileColumn])));
const bytes = documents.reduce((sum, d) => sum + d.length, 0);

function wasmSpeed(level) {
  for (const document of documents) optimize(document, { level });  // warm up
  let rounds = 0;
  const start = performance.now();
  while (performance.now() - start < seconds * 1000) {
    for (const document of documents) optimize(document, { level });
    ++rounds;
  }
  return (rounds * bytes) / MiB / ((performance.now() - start) / 1000);
}

function nativeSpeeds() {
  const bench = join(sourceDir, 'build', 'bin', 'corpus_bench');
  if (!existsSync(bench)) return null;
  const report = JSON.parse(execFileSync(bench, ['--benchmark_format=json'], { stdio: ['ignore', 'pipe', 'ignore'] }));
  return report.benchmarks.map((b) => b.bytes_per_second / MiB);
}

const levels = ['maximum', 'approximate', 'clean'];
const native = nativeSpeeds();
console.log(`corpus: ${documents.length} documents, ${(bytes / MiB).toFixed(1)} MiB; one core`);
console.log('level        wasm MiB/s  native MiB/s  native/wasm');
levels.forEach((level, i) => {
  const wasm = wasmSpeed(level);
  const nat = native ? native[i] : NaN;
  console.log(`${level.padEnd(12)} ${wasm.toFixed(0).padStart(10)}  ${native ? nat.toFixed(0).padStart(12) : '   not built'}  ${native ? (nat / wasm).toFixed(2).padStart(11) : ''}`);
});

const files = ['sapwick.wasm', 'index.js', 'engine.js'];
let raw = 0;
let gzipped = 0;
for (const file of files) {
  const data = readFileSync(join(webDir, file));
  raw += statSync(join(webDir, file)).size;
  gzipped += gzipSync(data, { level: 9 }).length;
}
console.log(`package's .wasm + .js: ${raw} bytes (${(raw / 1024).toFixed(0)} KB), gzipped ${gzipped} bytes (${(gzipped / 1024).toFixed(0)} KB)`);
