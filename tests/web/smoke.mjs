// Plays the browser build in Debian's headless Chromium, as a phone player would:
// the home page draws, a typed name and a tap on PLAY start a run, taps fly the pilot
// (one touch is one tap), a run reaches stage 2, settings and the save file outlive a
// reload, portrait and landscape screens hit their widgets, a hidden page pauses, and
// the page copes without IndexedDB, with a corrupt store and in a 100x100 window.
// Nothing may reach the console as an error. Screenshots go to <page folder>/screenshots.
//   node tests/web/smoke.mjs [page folder]      (default build/web)
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
const shots = path.join(root, 'screenshots');
fs.mkdirSync(shots, {recursive: true});

const PORTRAIT = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const LANDSCAPE = {width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true};

// ---- a static server for the page --------------------------------------------------------
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.json': 'application/json'};
const server = http.createServer((req, res) => {
  const file = path.join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname));
  if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
  fs.createReadStream(file).pipe(res);
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

// ---- checks ------------------------------------------------------------------------------
const failures = [];
function check(what, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ' (' + detail + ')' : ''}`);
  if (!ok) failures.push(what);
}
const sleep = ms => new Promise(r => setTimeout(r, ms));

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skybolt-web-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
});

const consoleErrors = [];
const logLines = [];
async function openPage(viewport, query = '', {beforeLoad} = {}) {
  const page = await browser.newPage();
  page.on('console', m => {
    logLines.push(m.text());
    if (m.type() === 'error') consoleErrors.push(m.text());
  });
  page.on('pageerror', e => consoleErrors.push('page error: ' + e.message));
  await page.setViewport(viewport);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(base + 'index.html' + query);
  await page.waitForFunction('window.skyboltFirstFrame', {timeout: 30000});
  return page;
}
const report = page => page.evaluate(() => JSON.parse(UTF8ToString(Module._skybolt_report())));
async function widget(page, name) {
  return page.evaluate(n => {
    const ptr = Module._malloc(n.length * 4 + 1);
    Module.HEAPU8.set(new TextEncoder().encode(n + '\0'), ptr);
    const r = JSON.parse(UTF8ToString(Module._skybolt_widget_rect(ptr)));
    Module._free(ptr);
    return r;
  }, name);
}
async function tapWidget(page, name) {
  const r = await widget(page, name);
  if (r.x === undefined) return false;
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
  return true;
}
// PLAY opens the run's setup; a name typed there (or the stored one) and START begin the run.
async function startRun(page, name) {
  if (!await tapWidget(page, 'PlayButton')) return 'no PLAY button';
  await waitFor(page, () => false, 200);
  if (name !== undefined) {
    if (!await tapWidget(page, 'NameField')) return 'no name field';
    const r = await waitFor(page, x => x.focused === 'NameField', 1000);
    if (r.focused !== 'NameField') return 'the name field took no focus';
    await page.keyboard.type(name);
  }
  if (!await tapWidget(page, 'StartButton')) return 'no START button';
  const r = await waitFor(page, x => x.scene === 'MainNewSet', 3000);
  return r.scene === 'MainNewSet' ? '' : 'still on ' + r.scene;
}
async function waitFor(page, test, ms) {
  const end = Date.now() + ms;
  for (;;) {
    const r = await report(page);
    if (test(r)) return r;
    if (Date.now() > end) return r;
    await sleep(50);
  }
}
async function shot(page, name) {
  const file = path.join(shots, name + '.png');
  await page.screenshot({path: file});
  return fs.statSync(file).size;
}
async function setHidden(page, hidden) {
  await page.evaluate(h => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}
const savePath = '/store/skybolt/Saves/save.txt';
const readSave = page => page.evaluate(p => {
  try { return Module.FS.readFile(p, {encoding: 'utf8'}); } catch (e) { return null; }
}, savePath);

try {
  // ---- portrait: the home page, a name, PLAY, taps ---------------------------------------
  const t0 = Date.now();
  // Headless Chromium lets any page play sound; a phone's browser holds it until a tap,
  // as this stand-in does.
  // debug=1: the save-file keys S, L and D are developers' keys.
  let page = await openPage(PORTRAIT, '?debug=1', {beforeLoad: () => {
    const Real = window.AudioContext;
    window.AudioContext = window.webkitAudioContext = class extends Real {
      constructor(...args) { super(...args); this.suspend(); }
    };
  }});
  const firstFrame = await page.evaluate('window.skyboltFirstFrame');
  check('the first frame comes within 1.5 s of load', firstFrame < 1500, `${firstFrame.toFixed(0)} ms, ${Date.now() - t0} ms from the test's side`);
  await sleep(400);
  check('the home page draws in portrait', (await shot(page, 'home-portrait')) > 15000);
  const turnHint = p => p.$eval('#turn', e => getComputedStyle(e).display !== 'none');
  check('a phone held upright is told to turn it sideways', await turnHint(page));
  let r = await report(page);
  check('the home page is open', r.scene === 'StartPage', r.scene);
  check('the data folder lives in IndexedDB', r.storageLasting === true);
  check('an online browser means a network', r.online === true, `online ${r.online}`);

  const audioBefore = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
  let why = await startRun(page, 'Ace');
  check('PLAY, a typed name and START begin a run (portrait widgets hit where drawn)', why === '', why);
  r = await report(page);
  check('the typed name is stored', r.storedName === 'Ace', r.storedName);
  const audioAfter = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
  check('sound waits for the first tap and starts with it', audioBefore === 'suspended' && audioAfter === 'running',
        `${audioBefore} before, ${audioAfter} after`);

  // The countdown holds the pilot for 5 s; then taps climb.
  await waitFor(page, x => x.playerReady === true, 10000);
  const centre = {x: PORTRAIT.width * 0.3, y: PORTRAIT.height * 0.5};
  let before = await report(page);
  for (let i = 0; i < 3; ++i) {
    await page.touchscreen.tap(centre.x, centre.y);
    await sleep(120);
  }
  let after = await report(page);
  check('three touches are three taps', after.taps - before.taps === 3, `${after.taps - before.taps} taps`);
  check('taps fly the pilot up', after.playerY > before.playerY, `y ${before.playerY.toFixed(2)} -> ${after.playerY.toFixed(2)}`);
  before = after;
  await page.mouse.click(centre.x, centre.y);
  await sleep(100);
  after = await report(page);
  check('one click is one tap', after.taps - before.taps === 1, `${after.taps - before.taps} taps`);
  await shot(page, 'run-portrait');

  await page.keyboard.press('KeyS');
  await sleep(300);
  const saved = await readSave(page);
  check('the S key writes the save file', saved !== null && saved.includes('currentHealth'), String(saved));

  await setHidden(page, true);
  r = await report(page);
  check('a hidden page pauses the run', r.paused === true, `paused ${r.paused}`);
  await setHidden(page, false);

  // ---- a reload keeps the settings and the save ------------------------------------------
  await page.close();
  page = await openPage(PORTRAIT);
  r = await report(page);
  check('the name outlives a reload', r.storedName === 'Ace', r.storedName);
  const savedAgain = await readSave(page);
  check('the save file outlives a reload', savedAgain !== null && savedAgain === saved, String(savedAgain));
  await page.close();

  // ---- a run to stage 2, eight fixed frames a browser frame ------------------------------
  page = await openPage(PORTRAIT, '?speed=8&difficulty=0');
  why = await startRun(page);
  check('a stored name\'s run starts', why === '', why);
  const deadline = Date.now() + 60000;
  while (Date.now() < deadline) {
    r = await report(page);
    if (r.stage >= 2 || r.playerDead || r.outcome !== 'playing') break;
    // Hold the pilot around the middle of the screen.
    if (r.playerReady && r.playerY < 0) await page.touchscreen.tap(centre.x, centre.y);
    await sleep(15);
  }
  check('a run reaches stage 2', r.stage >= 2, `stage ${r.stage}, health ${r.playerHealth}, outcome ${r.outcome}, ${r.time.toFixed(1)} s`);
  await shot(page, 'stage2-portrait');
  await page.close();

  // ---- landscape ------------------------------------------------------------------------
  page = await openPage(LANDSCAPE);
  await sleep(300);
  check('the home page draws in landscape', (await shot(page, 'home-landscape')) > 15000);
  check('a phone held sideways shows no hint to turn it', !(await turnHint(page)));
  check('the page offers no QUIT, as it cannot close its tab', (await widget(page, 'QuitButton')).x === undefined);
  why = await startRun(page, '');
  check('PLAY, the name field and START hit where drawn in landscape', why === '', why);
  await waitFor(page, x => x.playerReady === true, 10000);
  await page.touchscreen.tap(LANDSCAPE.width * 0.3, LANDSCAPE.height * 0.5);
  await sleep(300);
  await shot(page, 'run-landscape');
  // Turning the phone: the world keeps its aspect in the new shape and widgets still hit.
  await page.setViewport(PORTRAIT);
  await sleep(300);
  const rect = await widget(page, 'OptionsButton');
  check('after a turn the pause button is inside the screen', rect.x >= 0 && rect.x + rect.width <= PORTRAIT.width + 1 &&
        rect.y >= 0 && rect.y + rect.height <= PORTRAIT.height + 1, JSON.stringify(rect));
  await tapWidget(page, 'OptionsButton');
  r = await waitFor(page, x => x.paused === true, 1000);
  check('after a turn the pause button pauses', r.paused === true);
  await shot(page, 'paused-turned-portrait');
  await page.close();

  // ---- bad input --------------------------------------------------------------------------
  page = await openPage({width: 100, height: 100, hasTouch: true, isMobile: true});
  await sleep(300);
  check('a 100x100 window still plays', (await report(page)).frames > 5);
  await page.close();

  const linesBefore = logLines.length;
  page = await openPage(PORTRAIT, '', {beforeLoad: () => { Object.defineProperty(window, 'indexedDB', {value: undefined}); }});
  r = await report(page);
  const said = logLines.slice(linesBefore).filter(l => l.startsWith('Browser storage unavailable'));
  check('without IndexedDB the game says so once and plays', said.length === 1 && r.storageLasting === false && r.frames > 0,
        said[0] || 'no line');
  await page.close();

  // The network check is the browser's own online state.
  page = await openPage(PORTRAIT, '', {beforeLoad: () => { Object.defineProperty(Navigator.prototype, 'onLine', {get: () => false}); }});
  r = await report(page);
  check('an offline browser means no network', r.online === false, `online ${r.online}`);
  why = await startRun(page);
  check('offline, no run starts', why !== '', why);
  await page.close();

  // A browser that refuses writes (quota): said once, the game plays on.
  const linesBeforeQuota = logLines.length;
  page = await openPage(PORTRAIT, '?debug=1', {beforeLoad: () => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.skyboltRefuseWrites) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      return put.apply(this, args);
    };
  }});
  await page.evaluate(() => { window.skyboltRefuseWrites = true; });
  await startRun(page);
  await waitFor(page, x => x.playerReady === true, 10000);
  await page.keyboard.press('KeyS');
  await sleep(500);
  r = await report(page);
  const refused = logLines.slice(linesBeforeQuota).filter(l => l.startsWith('Browser storage refused a write'));
  check('a refused write is said once and the run goes on', refused.length === 1 && r.scene === 'MainNewSet' && r.frames > 60,
        refused[0] || 'no line');
  await page.close();

  // A store that is not a settings database: the desktop's fallback (kept aside, started afresh).
  page = await openPage(PORTRAIT);
  await page.evaluate(() => new Promise(done => {
    Module.FS.writeFile('/store/skybolt/settings.sqlite', 'this is not a database');
    for (const f of ['-wal', '-shm']) try { Module.FS.unlink('/store/skybolt/settings.sqlite' + f); } catch (e) {}
    Module.FS.syncfs(false, done);
  }));
  await page.close();
  const linesBeforeCorrupt = logLines.length;
  page = await openPage(PORTRAIT);
  r = await report(page);
  const corrupt = logLines.slice(linesBeforeCorrupt).filter(l => l.includes('not a settings database'));
  check('a corrupt store in IndexedDB is set aside and the game plays', corrupt.length === 1 && r.frames > 0,
        corrupt[0] || logLines.slice(linesBeforeCorrupt).join(' | '));
  await page.close();

  // ---- size -------------------------------------------------------------------------------
  let gz = 0;
  for (const f of ['index.html', 'skybolt.js', 'skybolt.wasm', 'skybolt.data'])
    gz += zlib.gzipSync(fs.readFileSync(path.join(root, f)), {level: 9}).length;
  check('the download is at most 2.5 MB gzipped', gz <= 2.5 * 1024 * 1024, `${(gz / 1024 / 1024).toFixed(2)} MB`);

  check('no console errors', consoleErrors.length === 0, consoleErrors.slice(0, 5).join(' | '));
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
console.log(failures.length ? `${failures.length} check(s) failed` : 'all checks passed');
process.exit(failures.length ? 1 : 0);
