// What the web tests share: where the source tree, the command line and the Word corpus are.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const sourceDir = resolve(webDir, '..');

// The native command line the results are compared with: SAPWICK_CLI, else the g++ build's.
export const cliPath = process.env.SAPWICK_CLI ?? join(sourceDir, 'build', 'bin', 'sapwick-cli');

// The Word corpus: SAPWICK_CORPUS, else ../shared/corpus beside the source tree.
export const corpusDir = process.env.SAPWICK_CORPUS ?? resolve(sourceDir, '..', 'shared', 'corpus');

export const levels = ['maximum', 'approximate', 'clean'];

// The corpus documents as MANIFEST.tsv lists them, each { id, file, path }; null without a corpus.
export function corpusDocuments() {
  const manifest = join(corpusDir, 'MANIFEST.tsv');
  if (!existsSync(manifest)) return null;
  const [header, ...rows] = readFileSync(manifest, 'utf8').trim().split('\n');
  const column = header.split('\t').indexOf('file');
  return rows.map((row) => {
    const file = row.split('\t')[column];
    return { id: file.split('/')[0], file, path: join(corpusDir, file) };
  });
}

export const noCorpus = `the Word corpus (${corpusDir}) is not there`;
export const noCli = `the command line (${cliPath}) is not built`;

// The command line's result on standard output.
export function cliOutput(args) {
  return execFileSync(cliPath, args, { maxBuffer: 1 << 30 });
}

// Runs the command line and returns its exit status and what it wrote to standard error.
export function cliRun(args) {
  try {
    execFileSync(cliPath, args, { maxBuffer: 1 << 30, stdio: ['ignore', 'pipe', 'pipe'] });
    return { status: 0, stderr: '' };
  } catch (error) {
    return { status: error.status, stderr: error.stderr.toString() };
  }
}
