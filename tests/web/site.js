// What the browser tests and the page's benchmarks share: build/web served on a localhost port,
// Debian's chromium started headless, and ondrel-convert and ondrel-plan of the same build tree
// run on a command line.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '../..');
const site = path.join(root, 'build/web');
const program = process.env.ONDREL_CONVERT || path.join(root, 'build/programs/convert/ondrel-convert');
const planner = process.env.ONDREL_PLAN || path.join(root, 'build/programs/plan/ondrel-plan');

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

// ondrel-plan with `args`, `input` on standard input, built first in the build tree when it is
// not there yet (the check builds ondrel-convert alone).
function plan(args, input = '') {
  if (!process.env.ONDREL_PLAN && !fs.existsSync(planner)) {
    const build = spawnSync('cmake', ['--build', path.join(root, 'build'), '--target', 'ondrel-plan'],
      { stdio: 'inherit' });
    if (build.status !== 0) throw new Error('ondrel-plan could not be built');
  }
  const run = spawnSync(planner, args, { input, maxBuffer: 1 << 28 });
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

// `count` triplets of parts that fill 100" boards exactly, the same every time: a list whose
// proof takes the planner seconds, one length a line.
function triplets(count) {
  let seed = 11;
  const next = (n) => (seed = (seed * 1103515245 + 12345) % 2147483648) % n;
  const lines = [];
  while (lines.length < 3 * count) {
    const a = 380 + next(111);
    const b = 250 + next(Math.floor((1000 - a) / 2) - 249);
    const c = 1000 - a - b;
    if (c > 250 && c < 500) lines.push(a / 10, b / 10, c / 10);
  }
  return Buffer.from(lines.join('\n') + '\n');
}

module.exports = { serve, launch, convert, plan, cutList, triplets, program, planner, site };
