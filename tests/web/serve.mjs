// A small static server for the page, on 127.0.0.1 only. Compresses what the browser accepts
// (as any real host would), refuses paths outside the folder, and can be stopped and
// restarted on the same port (the offline test cuts the network this way).
//   node serve.mjs SITE_DIR [PORT]     (PORT 0: any free port)
import { createReadStream, promises as fs } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
};

export function createSiteServer(root) {
  const base = path.resolve(root);
  const stats = { requests: 0, bytesSent: 0 };
  const server = http.createServer(async (req, res) => {
    stats.requests++;
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(base, '.' + rel);
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    let info;
    try {
      info = await fs.stat(file);
    } catch {
      info = null;
    }
    if (!info || !info.isFile() || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(info ? 405 : 404).end();
      return;
    }
    // Revalidated on every use, answered 304 when unchanged: the service worker's copy of a
    // file the page has just loaded then costs no second download.
    const etag = `W/"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
      'X-Content-Type-Options': 'nosniff',
    };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    if (gzip) {
      headers['Content-Encoding'] = 'gzip';
      headers['Vary'] = 'Accept-Encoding';
    } else {
      headers['Content-Length'] = info.size;
    }
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    const body = createReadStream(file);
    const out = gzip ? body.pipe(zlib.createGzip({ level: 9 })) : body;
    out.on('data', (chunk) => (stats.bytesSent += chunk.length));
    out.pipe(res);
  });
  return { server, stats };
}

// Listens on 127.0.0.1; resolves to the page's address.
export function listen(server, port = 0) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(`http://127.0.0.1:${server.address().port}/`));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const { server } = createSiteServer(root);
  const url = await listen(server, Number(port || 8080));
  console.log(`Snapfit is at ${url} (Ctrl+C stops)`);
}
