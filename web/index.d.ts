export {
  Level, LEVELS, OptimizeOptions, OptimizeResult, Picture, VerifyResult, SapwickError, Engine,
  instantiate,
} from './engine.js';
import type { Engine } from './engine.js';

/** Optimizes one Word HTML document; throws SapwickError for one it does not optimize. */
export const optimize: Engine['optimize'];
/** Compares a result with its document as `sapwick-cli --verify` does. */
export const verify: Engine['verify'];
/** The picture folder of a result stored under fileName. */
export const pictureFolderName: Engine['pictureFolderName'];
/** The batch rules over the results of a batch, each given as the path it is stored at. */
export const checkBatch: Engine['checkBatch'];
