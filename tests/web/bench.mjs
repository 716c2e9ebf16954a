// The benchmark page in headless Chromium: the first-frame time of a cold load and the
// play scene's frame time (the game's own work in a frame, median and worst of the
// last 240), printed as one JSON line.
//   node tests/web/bench.mjs [page folder] [seconds]
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
const seconds = Number(process.argv[3] || 20);
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
const server = http.createServer((req, res) => {
  const file = path.join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname));
  if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) return res.writeHead(404).end();
  res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
  fs.createReadStream(file).pipe(res);
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skybolt-bench-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
});
try {
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 720});
  await page.goto(`http://127.0.0.1:${server.address().port}/bench.html?seconds=${seconds}`);
  await page.waitForFunction('window.skyboltBench', {timeout: (seconds + 30) * 1000, polling: 250});
  const result = await page.evaluate('window.skyboltBench');
  await page.screenshot({path: path.join(root, 'screenshots', 'bench.png')});
  console.log('web benchmark: ' + JSON.stringify(result));
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
