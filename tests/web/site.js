// What the browser tests and the page's benchmark share: build/web served on a localhost port,
// Debian's chromium started headless, and ondrel-convert of the same build tree run on a
// command line.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '../..');
const site = path.join(root, 'build/web');
const program = process.env.ONDREL_CONVERT || path.join(root, 'build/programs/convert/ondrel-convert');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves build/web on 127.0.0.1 at a port of the system's choosing; resolves to its address.
function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).slice(1);
    const file = path.join(site, name || 'index.html');
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({ url: `http://localhost:${server.address().port}/`,
      close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }) });
  }));
}

function launch() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', headless: true,
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [] });
}

// ondrel-convert with `args`, `input` on standard input: its stdout (bytes), stderr and status.
function convert(args, input = '') {
  const run = spawnSync(program, args, { input, maxBuffer: 1 << 28 });
  return { stdout: run.stdout, stderr: run.stderr.toString(), status: run.status };
}

// A cut list of `rows` parts, the same every time: decimals, sixteenths, feet and inches and
// millimetres in column 2, under a header, each line ended with `ending`.
function cutList(rows, ending) {
  let seed = 7;
  const next = (n) => (seed = (seed * 1103515245 + 12345) % 2147483648) % n;
  const forms = [() => `${next(100)}.${next(100000)}`, () => `${next(50)} ${1 + next(15)}/16`,
    () => `${next(9)}' ${next(12)}-${1 + next(7)}/8"`, () => `${next(3000)}.${next(10)}mm`];
  const lines = ['part,length,qty'];
  for (let i = 0; i < rows; ++i) lines.push(`"part ${i}",${forms[next(forms.length)]()},${1 + next(9)}`);
  return Buffer.from(lines.join(ending) + ending);
}

module.exports = { serve, launch, convert, cutList, program, site };
