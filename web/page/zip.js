// The page's .zip writer: each entry stored as it is, or compressed by the browser's own
// CompressionStream ("deflate-raw"). Classic script: the page hands the function to its worker.
function sapwickZipModule() {
  const CRC_TABLE = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    CRC_TABLE[n] = c >>> 0;
  }

  function crc32(bytes) {
    let crc = 0xffffffff;
    for (let i = 0; i < bytes.length; ++i) crc = CRC_TABLE[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
  }

  async function deflateRaw(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // The date and time of MS-DOS that zip keeps, from a Date in local time.
  function dosDateTime(date) {
    const year = Math.max(date.getFullYear(), 1980);
    return {
      time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
      date: ((year - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(),
    };
  }

  const LIMIT = 0xffffffff;

  // entries: [{ path, bytes: Uint8Array, compress: boolean }] with "/" between folders. Returns a
  // Blob of the archive; names are UTF-8 (flag 11), so Cyrillic names survive every unzip.
  async function makeZip(entries, now = new Date()) {
    if (entries.length >= 0xffff) throw new RangeError('too many files for one .zip (65535 at most)');
    const encoder = new TextEncoder();
    const stamp = dosDateTime(now);
    const parts = [];
    const central = [];
    let offset = 0;
    for (const entry of entries) {
      const name = encoder.encode(entry.path);
      const crc = crc32(entry.bytes);
      let stored = entry.bytes;
      let method = 0;
      if (entry.compress) {
        const deflated = await deflateRaw(entry.bytes);
        if (deflated.length < entry.bytes.length) {
          stored = deflated;
          method = 8;
        }
      }
      if (entry.bytes.length > LIMIT || offset > LIMIT) throw new RangeError('too large for a .zip (4 GB at most)');
      const header = (signature, central) => {
        const view = new DataView(new ArrayBuffer((central ? 46 : 30) + name.length));
        let at = 0;
        const u16 = (value) => { view.setUint16(at, value, true); at += 2; };
        const u32 = (value) => { view.setUint32(at, value, true); at += 4; };
        u32(signature);
        if (central) u16(20);  // made by: version 2.0
        u16(20);               // needed to extract: version 2.0
        u16(0x0800);           // the name is UTF-8
        u16(method);
        u16(stamp.time);
        u16(stamp.date);
        u32(crc);
        u32(stored.length);
        u32(entry.bytes.length);
        u16(name.length);
        u16(0);                // no extra field
        if (central) {
          u16(0);              // no comment
          u16(0);              // disk 0
          u16(0);              // internal attributes
          u32(0);              // external attributes
          u32(offset);
        }
        const bytes = new Uint8Array(view.buffer);
        bytes.set(name, at);
        return bytes;
      };
      const local = header(0x04034b50, false);
      parts.push(local, stored);
      central.push(header(0x02014b50, true));
      offset += local.length + stored.length;
    }
    const centralSize = central.reduce((sum, part) => sum + part.length, 0);
    if (offset + centralSize > LIMIT) throw new RangeError('too large for a .zip (4 GB at most)');
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true);
    end.setUint16(8, entries.length, true);
    end.setUint16(10, entries.length, true);
    end.setUint32(12, centralSize, true);
    end.setUint32(16, offset, true);
    return new Blob([...parts, ...central, new Uint8Array(end.buffer)], { type: 'application/zip' });
  }

  return { makeZip, crc32 };
}
