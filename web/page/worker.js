// The page's worker: it optimizes documents and packs the .zip, so that the page answers while a
// large document is optimized. Classic script: the page starts the worker from this function's
// text with the engine's and the zip writer's (a worker from file:// may load no script file).
function sapwickWorkerMain(scope, engineModule, zipModule) {
  let engine = null;
  const ready = new Promise((resolve) => {
    scope.addEventListener('message', function start(event) {
      if (event.data.type !== 'start') return;
      scope.removeEventListener('message', start);
      resolve(engineModule.instantiate(event.data.module).then((made) => { engine = made; }));
    });
  });

  const jobs = {
    optimize(message) {
      const result = engine.optimize(new Uint8Array(message.bytes), {
        level: message.level,
        name: message.name,
        skipOptimized: message.skipOptimized,
        onProgress: (position) => scope.postMessage({ id: message.id, type: 'progress', position }),
      });
      return [result, [result.data.buffer]];
    },
    checkBatch(message) {
      return [engine.checkBatch(message.paths), []];
    },
    async zip(message) {
      const entries = [];
      for (const entry of message.entries) {
        const bytes = entry.bytes ?? new Uint8Array(await entry.file.arrayBuffer());
        entries.push({ path: entry.path, bytes, compress: entry.compress });
      }
      return [await zipModule.makeZip(entries), []];
    },
  };

  scope.addEventListener('message', async (event) => {
    const message = event.data;
    if (!jobs[message.type]) return;
    try {
      await ready;
      const [result, transfer] = await jobs[message.type](message);
      scope.postMessage({ id: message.id, type: 'done', result }, transfer);
    } catch (error) {
      scope.postMessage({ id: message.id, type: 'failed', code: error.code ?? 'error', message: String(error.message ?? error) });
    }
  });
}
