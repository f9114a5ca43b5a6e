// sapwick: Word HTML pages made small and clean, in Node and in browsers. The engine is
// WebAssembly (sapwick.wasm beside this file), loaded once when the package is imported.
import { instantiate, LEVELS, SapwickError } from './engine.js';

export { LEVELS, SapwickError };

const wasmUrl = new URL('./sapwick.wasm', import.meta.url);

async function wasmBytes() {
  if (wasmUrl.protocol === 'file:' && typeof process === 'object' && process.versions?.node) {
    const { readFile } = await import('node:fs/promises');
    return readFile(wasmUrl);
  }
  const response = await fetch(wasmUrl);
  if (!response.ok) throw new Error(`sapwick: cannot load ${wasmUrl} (${response.status})`);
  return response.arrayBuffer();
}

const engine = await instantiate(await wasmBytes());

export const optimize = engine.optimize;
export const verify = engine.verify;
export const pictureFolderName = engine.pictureFolderName;
export const checkBatch = engine.checkBatch;
export { instantiate };
