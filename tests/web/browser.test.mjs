// The browser build in a real headless Chromium: the page from the local server, played through
// real pointer events, checked through the page's state hook (the scenario runner's JSON).
//   node --test tests/web/browser.test.mjs      (make web-test builds and runs it)
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync, mkdirSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const browserPath = process.env.TWIRQS_CHROMIUM || '/usr/bin/chromium';
const outDir = path.join(root, 'build/web-test');
let server, browser, page, base, profile;

function startServer() {
  return new Promise((resolve, reject) => {
    const p = spawn('python3', [path.join(root, 'tools/serve-web.py'), '--port', '0'],
                    {env: {...process.env, TWIRQS_SERVE_QUIET: '1'}, stdio: ['ignore', 'pipe', 'inherit']});
    const timer = setTimeout(() => reject(new Error('the server did not start')), 10000);
    p.stdout.on('data', (d) => {
      const m = /http:\/\/[\d.]+:\d+\//.exec(String(d));
      if (m) { clearTimeout(timer); resolve({process: p, url: m[0]}); }
    });
    p.on('exit', (code) => reject(new Error('the server ended: ' + code)));
  });
}

const state = () => page.evaluate(() => window.twirqs.state());

// Polls the state until the check holds, as the scenario scripts' `until` does.
async function until(what, check, seconds) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await page.evaluate(() => (window.twirqs ? window.twirqs.state() : null));
    if (last && check(last)) return last;
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.fail(`${what}: not within ${seconds} s; last state: ` +
              JSON.stringify(last && {game: last.game, player: last.player, ui: last.ui && {canStartGame: last.ui.canStartGame, panels: last.ui.panels}}));
}

// Which way the ball goes round: the sign of its turn over a few frames.
async function turning() {
  const a = (await state()).ball.rotation;
  await new Promise((r) => setTimeout(r, 120));
  const b = (await state()).ball.rotation;
  return Math.sign(((b - a + 540) % 360) - 180);
}

async function tap(x = 0.5, y = 0.4) {
  const box = await (await page.$('#canvas')).boundingBox();
  await page.touchscreen.tap(box.x + box.width * x, box.y + box.height * y);
}

before(async () => {
  mkdirSync(outDir, {recursive: true});
  const s = await startServer();
  server = s.process;
  base = s.url;
  profile = mkdtempSync(path.join(tmpdir(), 'twirqs-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({executablePath: browserPath, headless: true, userDataDir: profile, args,
                                    defaultViewport: {width: 405, height: 720, deviceScaleFactor: 2, isMobile: true, hasTouch: true}});
  page = await browser.newPage();
  page.on('console', (m) => { if (process.env.TWIRQS_WEB_LOG) console.log('page:', m.text()); });
  page.on('pageerror', (e) => console.log('page error:', e.message));
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  if (profile) rmSync(profile, {recursive: true, force: true});
});

test('the menu comes up, a tap starts a run and another reverses the ball', async () => {
  // A returning player, whose tutorial is done (a first launch runs the tutorial instead of the
  // menu): the stored settings go into the page's storage before the game first loads.
  await page.goto(base + 'manifest.webmanifest', {waitUntil: 'load'});
  await page.evaluate(() => localStorage.setItem('twirqs/prefs.json',
                                                 JSON.stringify({version: 1, values: {keyIsFirstTimeLaunch: 1}})));
  await page.goto(base + '?seed=7', {waitUntil: 'load'});
  const s = await until('the menu', (s) => s.game.state === 'MainMenu' && s.ui.canStartGame === true, 30);
  assert.equal(s.player.currentScore, 0);
  const firstFrame = await page.evaluate(() => window.twirqsFirstFrameMs);
  assert.ok(firstFrame > 0, 'the first frame was drawn');

  const shot = await page.screenshot({path: path.join(outDir, 'menu.png')});
  // The browser decodes its own screenshot: the menu's light ground and the logo's orange gear.
  const seen = await page.evaluate(async (png) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let light = 0, orange = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (d[i] > 225 && d[i + 1] > 225 && d[i + 2] > 225) ++light;
      if (d[i] > 200 && d[i + 1] > 100 && d[i + 1] < 180 && d[i + 2] < 90) ++orange;
    }
    return {light: light / (d.length / 4), orange};
  }, Buffer.from(shot).toString('base64'));
  assert.ok(seen.light > 0.5, 'the menu\'s ground fills the screen');
  assert.ok(seen.orange > 200, 'the logo is drawn');

  await tap();
  await until('a run', (s) => s.game.state === 'Playing' && s.game.isGameStarted === true, 5);
  await until('the ball moving', (s) => s.game.ballMoving === true, 5);
  const before = await turning();
  assert.notEqual(before, 0, 'the ball goes round');
  await tap();
  assert.equal(await turning(), -before, 'the tap reversed the ball');
});

test('a run scores and ends, and a reload keeps the coins and the best score', async () => {
  await until('the menu again', (s) => s.ui.canStartGame === true, 60);
  await tap();
  await until('a run', (s) => s.game.state === 'Playing', 5);
  await page.evaluate(() => window.twirqs.autoplay(true));
  await until('points scored', (s) => s.player.currentScore >= 3, 90);
  await page.evaluate(() => window.twirqs.autoplay(false));
  // Left alone, the ball meets a wrong colour; a continue offer runs out by itself.
  const ended = await until('the run over', (s) => s.game.isGameStarted === false && s.player.currency >= 3, 120);
  const coins = ended.player.currency, best = ended.player.highScore;
  assert.ok(best >= 3);

  await page.reload({waitUntil: 'load'});
  const again = await until('the menu after the reload', (s) => s.ui.canStartGame === true, 30);
  assert.equal(again.player.currency, coins);
  assert.equal(again.player.highScore, best);
});
