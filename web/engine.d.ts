/** The formatting levels, from the one that keeps the most formatting to the one that keeps least. */
export type Level = 'maximum' | 'approximate' | 'clean';
export const LEVELS: readonly Level[];

export interface OptimizeOptions {
  /** How much formatting survives; "approximate" when left out. */
  level?: Level;
  /**
   * The document's file name. With it the result is what `sapwick-cli --out-dir DIR NAME` stores:
   * its picture references point into the picture folder named after the file (see `pictures`).
   * Without it the result is what `sapwick-cli NAME` writes to standard output.
   */
  name?: string;
  /** Throw SapwickError "already-optimized" for a result of this program instead of optimizing it again. */
  skipOptimized?: boolean;
  /** Called while the document is optimized with positions from 0 to 25 (25: done). */
  onProgress?: (position: number) => void;
}

export interface Picture {
  /** The picture's path relative to the document's folder, as the document names it ("report_files/image001.jpg"). */
  source: string;
  /** Where the result expects it, relative to the result's folder ("report/image001.jpg"; the source without a name). */
  target: string;
}

export interface OptimizeResult {
  /** The optimized document, in the document's own code page. */
  data: Uint8Array;
  /** The sizes and tag counts before and after, as `sapwick-cli --stats` counts them. */
  bytesBefore: number;
  bytesAfter: number;
  tagsBefore: number;
  tagsAfter: number;
  /** The pictures the result shows, each once, in the order it shows them. */
  pictures: Picture[];
  /** The charset the document declares (its result is in it too). */
  charset: string;
  /** The document does not say it comes from Microsoft Word: the result may be unexpected. */
  notWord: boolean;
}

export interface VerifyResult {
  /** Nothing of the document was lost: the check `sapwick-cli --verify` makes passed. */
  passed: boolean;
  /** One line for a person, "" when it passed. */
  summary: string;
  wordsChanged: number;
  firstChange: { byte: number; before: string; after: string } | null;
  lostPictures: string[];
  brokenLinks: number;
  firstBrokenLink: string;
  lostTables: number;
  lostRows: number;
  lostCells: number;
  lostLineBreaks: number;
  strayTextTags: number;
  firstStrayTextTag: string;
}

/** Thrown for a document that is not optimized; code says why. */
export class SapwickError extends Error {
  code: 'not-decodable' | 'not-html' | 'no-body' | 'already-optimized' | 'nul-byte' | 'engine-stopped';
}

export interface Engine {
  optimize(bytes: Uint8Array | ArrayBuffer, options?: OptimizeOptions): OptimizeResult;
  verify(input: Uint8Array | ArrayBuffer, result: Uint8Array | ArrayBuffer | OptimizeResult): VerifyResult;
  /** The picture folder of a result stored under fileName ("penza.v1.htm" gives "penza.v1"). */
  pictureFolderName(fileName: string): string;
  /**
   * The batch rules of `sapwick-cli --out-dir` over the results of a batch, each given as the path
   * it is stored at: two results whose pictures would share a folder are both refused.
   */
  checkBatch(paths: string[]): { refusal: '' | 'repeated' | 'overwrites-other' | 'replaces-itself' | 'shares-picture-folder'; other: number; pictureFolder: string }[];
}

/** An engine on the module's bytes (sapwick.wasm) or on a compiled module. */
export function instantiate(source: BufferSource | WebAssembly.Module): Promise<Engine>;
