// The browser build in a real headless Chromium: the page from the local server, played through
// real pointer events, checked through the page's state hook (the scenario runner's JSON).
//   node --test tests/web/browser.test.mjs      (make web-test builds and runs it)
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {spawn, spawnSync} from 'node:child_process';
import net from 'node:net';
import {mkdtempSync, rmSync, mkdirSync, writeFileSync, readFileSync, existsSync} from 'node:fs';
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
async function until(what, check, seconds, p = page) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    // A page that loads again (a replay to watch, its end) has no state for a moment.
    last = await p.evaluate(() => (window.twirqs ? window.twirqs.state() : null)).catch(() => null);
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

// The ground's colour, and how much of a band of rows differs from it, from a screenshot decoded
// by the browser itself.
async function inkInBands(png) {
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const at = (x, y) => 4 * (y * c.width + x);
    const g0 = at(c.width >> 1, 2);
    const ground = [d[g0], d[g0 + 1], d[g0 + 2]];
    const ink = (y0, y1) => {
      let n = 0, all = 0;
      for (let y = y0; y < y1; ++y)
        for (let x = 0; x < c.width; ++x, ++all) {
          const i = at(x, y);
          if (Math.abs(d[i] - ground[0]) + Math.abs(d[i + 1] - ground[1]) + Math.abs(d[i + 2] - ground[2]) > 24) ++n;
        }
      return n / all;
    };
    // How far the edge columns' middles are from the ground's colour (a bar at a side would not be).
    const off = (x) => {
      const i = at(x, c.height >> 1);
      return Math.abs(d[i] - ground[0]) + Math.abs(d[i + 1] - ground[1]) + Math.abs(d[i + 2] - ground[2]);
    };
    return {top: ink(0, Math.round(c.height * 0.1)), bottom: ink(Math.round(c.height * 0.88), c.height),
            sides: [off(0), off(c.width - 1)]};
  }, Buffer.from(png).toString('base64'));
}

const overlaps = (a, b) => a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];

test('the game fills the page at every phone shape: bars nowhere, the bars of controls at the edges', async () => {
  const shapes = [[390, 844], [360, 640], [412, 915], [768, 1024], [844, 390]];
  for (const [w, h] of shapes) {
    await page.setViewport({width: w, height: h, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    // The footer's last button: at the bottom on every shape (wide, the footer parts into the lower
    // corners).
    const s = await until(`the menu at ${w}x${h}`, (s) => s.screen.window[0] === w && s.screen.window[1] === h &&
                          s.ui.canStartGame === true && (s.ui.box.settingsBtn || [0, 0, 0, 0])[1] > h * 0.7 &&
                          (s.ui.box.settingsBtn || [0, 0, 0, 0])[1] + s.ui.box.settingsBtn[3] <= h, 60);
    // Let the footer finish sliding in.
    await new Promise((r) => setTimeout(r, 800));
    const now = await state();
    const shot = await page.screenshot({path: path.join(outDir, `menu-${w}x${h}.png`)});
    const ink = await inkInBands(shot);
    assert.ok(ink.top > 0.01, `${w}x${h}: the top bar at the top (${ink.top})`);
    assert.ok(ink.bottom > 0.01, `${w}x${h}: the footer at the bottom (${ink.bottom})`);
    assert.ok(ink.sides[0] <= 24 && ink.sides[1] <= 24, `${w}x${h}: the ground's colour at both sides (${ink.sides})`);
    const box = now.ui.box;
    assert.ok(box.NightBtn[1] < h * 0.08 && box.NightBtn[0] + box.NightBtn[2] > w * 0.9, `${w}x${h}: top bar at the top right`);
    assert.ok(box.settingsBtn[1] + box.settingsBtn[3] > h * 0.9, `${w}x${h}: footer at the bottom`);
    assert.ok(box.leaderboardsBtn[1] + box.leaderboardsBtn[3] > h * 0.9 && box.leaderboardsBtn[0] < w * 0.2,
              `${w}x${h}: the footer's first button in the lower left corner`);
    const shown = Object.entries(box).filter(([n, b]) => b[2] > 0 && b[3] > 0 && now.ui.clickable[n]);
    for (const [n, b] of shown)
      assert.ok(b[0] >= -0.5 && b[1] >= -0.5 && b[0] + b[2] <= w + 0.5 && b[1] + b[3] <= h + 0.5, `${w}x${h}: ${n} on the screen`);
    for (let i = 0; i < shown.length; ++i)
      for (let j = i + 1; j < shown.length; ++j)
        assert.ok(!overlaps(shown[i][1], shown[j][1]), `${w}x${h}: ${shown[i][0]} and ${shown[j][0]} overlap`);
    void s;
  }
  await page.setViewport({width: 405, height: 720, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
});

// The state once the controls stop moving (panels swell open, drawers rise, the footer slides in).
async function settled() {
  let last = '', now;
  const end = Date.now() + 5000;
  while (Date.now() < end) {
    await new Promise((r) => setTimeout(r, 250));
    now = await state();
    const boxes = JSON.stringify(now.ui.box);
    if (boxes === last) break;
    last = boxes;
  }
  return now;
}

// Taps the middle of a control's box (CSS px), as a finger would, once it stands still.
async function tapControl(name) {
  const b = (await settled()).ui.box[name];
  assert.ok(b && b[2] > 0 && b[3] > 0, `${name} is shown`);
  await page.touchscreen.tap(b[0] + b[2] / 2, b[1] + b[3] / 2);
}

// Once the controls stand still, checks each shown control a press can reach: at least 44 by 44 CSS px, on the screen, and no two press
// areas over each other.
async function checkTouchSizes(where, w, h) {
  const now = await settled();
  const shown = Object.entries(now.ui.box).filter(([n, b]) => b[2] > 0 && b[3] > 0 && now.ui.clickable[n]);
  assert.ok(shown.length > 0, `${where}: controls shown`);
  for (const [n, b] of shown)
    assert.ok(b[2] >= 44 - 0.05 && b[3] >= 44 - 0.05, `${where} at ${w}x${h}: ${n} is ${b[2].toFixed(1)}x${b[3].toFixed(1)} CSS px`);
  const reached = shown.filter(([n]) => now.ui.reach[n]);
  const apart = (a, b) => a[0] + a[2] <= b[0] + 0.5 || b[0] + b[2] <= a[0] + 0.5 || a[1] + a[3] <= b[1] + 0.5 || b[1] + b[3] <= a[1] + 0.5;
  for (let i = 0; i < reached.length; ++i)
    for (let j = i + 1; j < reached.length; ++j)
      assert.ok(apart(reached[i][1], reached[j][1]), `${where} at ${w}x${h}: ${reached[i][0]} and ${reached[j][0]} overlap`);
}

// From the menu, every screen a finger reaches: the settings drawer, the achievements, the modes
// panel, the themes and the coin shop, the boards, the share sheet, a mode's rule card before its
// first run, the lesson and the menu after its run; at each the touch sizes are checked. On its
// side (`wide`) the panels' wide arrangement is also paged and photographed.
async function walkEveryScreen(w, h, wide) {
  const open = async (what, check) => until(what, check, 10);
  await tapControl('settingsBtn');
  await open('the drawer', (s) => s.ui.clickable.SoundBtn === true);
  await checkTouchSizes('the settings drawer', w, h);
  await tapControl('ShowAchievements');
  await open('the achievements', (s) => s.ui.shown.AchievementsCloseBtn === true);
  await checkTouchSizes('the achievements', w, h);
  if (wide) {
    await tapControl('AchievementsNextBtn');
    await open('the achievements\' second page', (s) => String(s.ui.text.AchievementsPage).startsWith('2 / '));
  }
  await tapControl('AchievementsCloseBtn');
  await open('the achievements closed', (s) => s.ui.shown.AchievementsCloseBtn !== true);
  await tapControl('settingsBtn');
  await open('the drawer closed', (s) => s.ui.shown.SoundBtn !== true);

  await tapControl('modesBtn');
  await open('the modes panel', (s) => s.ui.clickable.LoadGameMode_0 === true && (!wide || s.ui.clickable.HowToPlayBtn === true));
  await checkTouchSizes('the modes panel', w, h);
  if (wide) await page.screenshot({path: path.join(outDir, `modes-${w}x${h}.png`)});
  await tapControl('GameModeBtn');
  await open('the modes panel closed', (s) => s.ui.shown.gameModeUI !== true);

  await tapControl('shopBtn');
  await open('the themes', (s) => s.ui.clickable.SelectTheme_1 === true);
  await checkTouchSizes('the themes', w, h);
  await tapControl('SelectTheme_1');
  await open('the coin shop', (s) => s.ui.shown.CoinsShop === true);
  await checkTouchSizes('the coin shop', w, h);
  await tapControl('ClosePanel');
  await open('the coin shop closed', (s) => s.ui.shown.CoinsShop !== true);
  await tapControl('ShopBtn');
  await open('the themes closed', (s) => s.ui.shown.ShopUI !== true);

  await tapControl('leaderboardsBtn');
  await open('the boards', (s) => s.ui.shown.LeaderboardsCloseBtn === true);
  await checkTouchSizes('the boards', w, h);
  if (wide) await page.screenshot({path: path.join(outDir, `boards-${w}x${h}.png`)});
  await tapControl('LeaderboardsCloseBtn');
  await open('the boards closed', (s) => s.ui.shown.LeaderboardsCloseBtn !== true);

  await tapControl('shareBtn');
  await open('the share sheet', (s) => s.ui.shown.ShareCloseBtn === true);
  await checkTouchSizes('the share sheet', w, h);
  await tapControl('ShareCloseBtn');
  await open('the share sheet closed', (s) => s.ui.shown.ShareCloseBtn !== true);

  // A mode's rule card before its first run (the back key leaves it for next time).
  await tapControl('modesBtn');
  await open('the modes panel', (s) => s.ui.clickable.LoadGameMode_1 === true);
  await tapControl('LoadGameMode_1');
  await open('tik-tok on the menu', (s) => s.level && s.level.controller === 'LevelController1' && s.ui.canStartGame === true);
  await tap(0.5, wide ? 0.5 : 0.55);
  await open('the rule card', (s) => s.ui.shown.ruleCardBtn === true);
  await checkTouchSizes('the rule card', w, h);
  await page.keyboard.press('Escape');
  await open('the rule card gone', (s) => s.ui.shown.ruleCardBtn !== true && s.ui.canStartGame === true);

  // The lesson (HOW TO PLAY with the classic mode chosen), then the run it goes on into, to its
  // end: the menu comes back with the run's lines.
  await tapControl('modesBtn');
  await open('the modes panel', (s) => s.ui.clickable.LoadGameMode_0 === true);
  await tapControl('LoadGameMode_0');
  await open('classic on the menu', (s) => s.game.mode === 0 && s.ui.canStartGame === true);
  await tapControl('modesBtn');
  await open('the modes panel', (s) => s.ui.clickable.HowToPlayBtn === true);
  await tapControl('HowToPlayBtn');
  await until('the lesson', (s) => s.tutorial && s.tutorial.phase === 'Taps' && s.ui.shown.tutSkipBtn === true, 15);
  await checkTouchSizes('the lesson', w, h);
  await tapControl('tutSkipBtn');
  await until('the run over', (s) => s.game.state === 'MainMenu' && s.ui.canStartGame === true, 90);
  await checkTouchSizes('the menu after a run', w, h);
}

test('every control a finger presses is at least 44 CSS px on every screen, at every upright shape', async () => {
  await page.goto(base + 'manifest.webmanifest', {waitUntil: 'load'});
  await page.evaluate(() => localStorage.setItem('twirqs/prefs.json', JSON.stringify(
    {version: 1, values: {keyIsFirstTimeLaunch: 1, lifeTimePlays: 12, currency: 100, TryFastMenuShown: 1}})));
  await page.goto(base + '?seed=5', {waitUntil: 'load'});
  for (const [w, h] of [[390, 844], [360, 640], [412, 915], [768, 1024]]) {
    await page.setViewport({width: w, height: h, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    await until(`the menu at ${w}x${h}`, (s) => s.screen.window[0] === w && s.screen.window[1] === h && s.ui.canStartGame === true &&
                (s.ui.box.modesBtn || [0, 0, 0, 0])[1] + (s.ui.box.modesBtn || [0, 0, 0, 0])[3] <= h, 60);
    await checkTouchSizes('the menu', w, h);
    await walkEveryScreen(w, h, false);
  }
  await page.setViewport({width: 405, height: 720, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
});

// On its side a phone keeps every control at its upright size: the menu, the panels in their wide
// arrangement, a mode's rule card, the lesson and the menu after its run.
test('every control a finger presses is at least 44 CSS px on a phone on its side', async () => {
  await page.goto(base + 'manifest.webmanifest', {waitUntil: 'load'});
  await page.evaluate(() => {
    Object.keys(localStorage).filter((k) => k.startsWith('twirqs/')).forEach((k) => localStorage.removeItem(k));
    localStorage.setItem('twirqs/prefs.json', JSON.stringify(
      {version: 1, values: {keyIsFirstTimeLaunch: 1, lifeTimePlays: 12, currency: 100, TryFastMenuShown: 1}}));
  });
  await page.goto(base + '?seed=5', {waitUntil: 'load'});
  const [w, h] = [844, 390];
  await page.setViewport({width: w, height: h, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await until(`the menu at ${w}x${h}`, (s) => s.screen.window[0] === w && s.screen.window[1] === h && s.ui.canStartGame === true &&
              s.screen.view[3] === 640 && (s.ui.box.settingsBtn || [0, 0, 0, 0])[1] + (s.ui.box.settingsBtn || [0, 0, 0, 0])[3] <= h,
              60);
  await checkTouchSizes('the menu', w, h);
  await walkEveryScreen(w, h, true);
  await page.setViewport({width: 405, height: 720, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
});

const watching = () => page.evaluate(() => (window.twirqs && window.twirqs.watching ? window.twirqs.watching() : null));

// Until the replay the page plays has ended: how it ended, and the state then.

async function untilWatched(what, seconds) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await page.evaluate(() => (window.twirqs && window.twirqs.watching
                                       ? {...window.twirqs.watching(), state: window.twirqs.state()} : null)).catch(() => null);
    if (last && last.ended) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`${what}: the replay did not end within ${seconds} s: ${JSON.stringify(last && {...last, state: undefined})}`);
}

// Shares go to a stand-in clipboard (no share sheet in a headless browser).
async function catchShares() {
  await page.evaluate(() => {
    window.twirqsShared = [];
    Object.defineProperty(navigator, 'share', {value: undefined, configurable: true});
    Object.defineProperty(navigator, 'clipboard', {value: {writeText: (t) => { window.twirqsShared.push(t); return Promise.resolve(); }},
                                                  configurable: true});
  });
}

async function shareNow() {
  await tapControl('shareBtn');
  await until('the share sheet', (s) => s.ui.shown.ShareCloseBtn === true, 10);
  const shared = await page.evaluate(() => window.twirqsShared.splice(0));
  await tapControl('ShareCloseBtn');
  await until('the share sheet closed', (s) => s.ui.shown.ShareCloseBtn !== true, 10);
  assert.equal(shared.length, 1);
  return shared[0];
}

test('runs recorded in the page play there to the same end: a best run from the leaderboards screen, a run from its shared link', async () => {
  await page.goto(base + 'manifest.webmanifest', {waitUntil: 'load'});
  await page.evaluate(() => {
    Object.keys(localStorage).filter((k) => k.startsWith('twirqs/')).forEach((k) => localStorage.removeItem(k));
    localStorage.setItem('twirqs/prefs.json', JSON.stringify({version: 1, values: {keyIsFirstTimeLaunch: 1, lifeTimePlays: 12}}));
  });
  await page.goto(base + '?seed=11', {waitUntil: 'load'});
  await until('the menu', (s) => s.ui.canStartGame === true, 30);
  // A run of the player's own, let go: its share carries its link.
  await tap();
  await until('a run', (s) => s.game.state === 'Playing', 5);
  await until('the first run over', (s) => s.game.isGameStarted === false && s.ui.canStartGame === true, 120);
  await catchShares();
  const first = await shareNow();
  const linked = /#run=[A-Za-z0-9_-]+/.exec(first);
  assert.ok(linked && first.includes(base + linked[0]), first);

  await tap();
  await until('a run', (s) => s.game.state === 'Playing', 5);
  await page.evaluate(() => window.twirqs.autoplay(true));
  await until('points scored', (s) => s.player.currentScore >= 3, 90);
  await page.evaluate(() => window.twirqs.autoplay(false));
  const ended = await until('the run over', (s) => s.game.isGameStarted === false && s.ui.canStartGame === true, 120);
  const kept = await page.evaluate(() => localStorage.getItem('twirqs/replays/best-classic-normal.replay'));
  assert.ok(kept && kept.startsWith('twirqs-replay'), 'the best run is in the browser\'s storage');

  // The built-in player's run is not the player's own: the share carries the page's address
  // alone, with the game's invitation and no card.
  const second = await shareNow();
  assert.ok(second.includes(base) && !second.includes('#run='), second);
  assert.ok(second.startsWith('OMG, I just found this amazing game!'), second);
  assert.equal((await state()).platform.shares.at(-1).picture, undefined, 'no card goes with the built-in player\'s run');

  // A reload: the replays folder comes back from the storage with the rest.
  await page.reload({waitUntil: 'load'});
  await until('the menu after the reload', (s) => s.ui.canStartGame === true && s.player.highScore === ended.player.highScore, 30);
  await tapControl('leaderboardsBtn');
  await until('the boards with the best run\'s key', (s) => s.ui.clickable.LeaderboardsWatchBtn === true, 10);
  await tapControl('LeaderboardsWatchBtn');
  const w = await untilWatched('the best run', 120);
  assert.equal(w.same, true, `the best run went another way: ${w.differences}`);
  assert.equal(w.state.player.currentScore, ended.player.highScore);
  // Its end stays a moment, then the game comes back as it was.
  await until('the game again', (s) => s.ui.canStartGame === true && s.player.highScore === ended.player.highScore &&
              s.game.state === 'MainMenu', 30);
  assert.equal((await watching()).watching, false);

  // The first run's shared link.
  await page.goto(base + 'manifest.webmanifest', {waitUntil: 'load'});
  await page.goto(base + linked[0], {waitUntil: 'load'});
  const l = await untilWatched('the shared run', 120);
  assert.equal(l.same, true, `the shared run went another way: ${l.differences}`);
});

// The native build's command line, for a run of the player's own: the built-in player's taps of a
// session, played again as a script's own taps (the same frames), so the run is not marked as the
// built-in player's.
function nativeRunLink() {
  const bin = path.join(root, 'build/release/twirqs');
  if (!existsSync(bin)) return null;
  const work = mkdtempSync(path.join(tmpdir(), 'twirqs-link-'));
  try {
    const head = 'pref int keyIsFirstTimeLaunch 1\npref int lifeTimePlays 12\nboot\n';
    writeFileSync(path.join(work, 'auto.twq'), head + 'until ui.canStartGame == true max 10\ntap\nuntil game.state == "Playing" max 2\n' +
                  'autoplay on\nuntil player.currentScore >= 4 max 60\nautoplay off\nuntil game.isGameStarted == false max 60\n');
    const run = (args) => spawnSync(bin, args, {encoding: 'utf8', maxBuffer: 64 << 20});
    let r = run(['--headless', '--script', path.join(work, 'auto.twq'), '--fresh-data', '--data-dir', path.join(work, 'a'),
                 '--record', path.join(work, 'auto.replay')]);
    assert.equal(r.status, 0, r.stderr);
    let script = head, at = 0;
    for (const line of readFileSync(path.join(work, 'auto.replay'), 'utf8').split('\n')) {
      const m = /^(\d+) in (dh|u) (\S+) (\S+)$/.exec(line);
      if (!m) continue;
      const frame = Number(m[1]);
      if (frame - at - 1 > 0) script += `frames ${frame - at - 1}\n`;
      script += `${m[2] === 'dh' ? 'down' : 'up'} ${m[3]} ${m[4]}\n`;
      at = frame;
    }
    script += 'until game.isGameStarted == false max 60\n';
    writeFileSync(path.join(work, 'own.twq'), script);
    r = run(['--headless', '--script', path.join(work, 'own.twq'), '--fresh-data', '--data-dir', path.join(work, 'b')]);
    assert.equal(r.status, 0, r.stderr);
    const kept = path.join(work, 'b/replays/best-classic-normal.replay');
    r = run(['--share-link', kept]);
    assert.equal(r.status, 0, r.stderr);
    const link = r.stdout.trim();
    r = run(['--headless', '--replay', 'https://example.com/' + link]);
    assert.equal(r.status, 0, r.stderr);
    const end = JSON.parse(r.stdout.trim().split('\n').pop());
    return {link, score: end.player.currentScore};
  } finally {
    rmSync(work, {recursive: true, force: true});
  }
}

test('a run link made by the native build plays in the page to the same end; a damaged one is refused in one line', async (t) => {
  const made = nativeRunLink();
  if (!made) return t.skip('no native build to make a link with');
  assert.ok(made.link.startsWith('#run=') && made.score > 0);
  await page.goto(base + 'manifest.webmanifest', {waitUntil: 'load'});
  await page.goto(base + made.link, {waitUntil: 'load'});
  const w = await untilWatched('the linked run', 120);
  assert.equal(w.same, true, `the linked run went another way: ${w.differences}`);
  assert.equal(w.state.player.currentScore, made.score);
  await until('the game after the link', (s) => s.ui.canStartGame === true && s.game.state === 'MainMenu', 30);
  assert.equal(await page.evaluate(() => location.hash), '', 'the link is gone from the address');

  await page.goto(base + 'manifest.webmanifest', {waitUntil: 'load'});
  await page.goto(base + '#run=AAAAbroken', {waitUntil: 'load'});
  await until('the game in place of the damaged link', (s) => s.ui.canStartGame === true, 30);
  const line = await page.evaluate(() => window.twirqs.line());
  assert.match(line, /^This run's link cannot be played: .+/);
  assert.ok(!line.includes('\n'), 'one line');
  assert.equal((await watching()).watching, false);
});

test('a damaged stored file is kept aside whole, and only the newest few are kept', async () => {
  // A NUL inside: the browser's storage must keep the bytes as they were, not cut at it.
  const damaged = '{"version":1,"values":{"keyIsFirstTimeLaunch":1,\u0000"currency":12}} \u00e9';
  const keptAside = () => page.evaluate(() => Object.keys(localStorage).filter((k) => /^twirqs\/prefs\.json\.broken-/.test(k)).sort());
  const before = await page.evaluate(() => Object.keys(localStorage).filter((k) => /\.broken-/.test(k)));
  await page.evaluate((keys) => keys.forEach((k) => localStorage.removeItem(k)), before);
  for (let load = 0; load < 5; ++load) {
    await page.evaluate((text) => localStorage.setItem('twirqs/prefs.json', text), damaged);
    await page.reload({waitUntil: 'load'});
    // Kept aside and the defaults saved in its place.
    await until(`damaged load ${load + 1}`, (s) => s.frame > 5, 30);
    const end = Date.now() + 10000;
    while ((await page.evaluate(() => localStorage.getItem('twirqs/prefs.json'))) === damaged && Date.now() < end)
      await new Promise((r) => setTimeout(r, 100));
  }
  const keys = await keptAside();
  assert.ok(keys.length >= 1 && keys.length <= 3, `kept aside: ${keys.join(', ')}`);
  // The newest is the damaged file, byte for byte.
  const bytes = await page.evaluate((key) => {
    const v = localStorage.getItem(key);
    if (v.charCodeAt(0) !== 0) return Array.from(new TextEncoder().encode(v));
    return Array.from(atob(v.substring(1)), (c) => c.charCodeAt(0));
  }, keys[keys.length - 1]);
  assert.deepEqual(bytes, Array.from(Buffer.from(damaged, 'utf8')));
  // Back to a returning player's settings for the tests after this one.
  await page.evaluate(() => {
    Object.keys(localStorage).filter((k) => /\.broken-/.test(k)).forEach((k) => localStorage.removeItem(k));
    localStorage.setItem('twirqs/prefs.json', JSON.stringify({version: 1, values: {keyIsFirstTimeLaunch: 1, lifeTimePlays: 12}}));
  });
  await page.reload({waitUntil: 'load'});
});

test('offline: after one visit a reload with the network off starts the game and a run', async () => {
  // A server of its own, which goes away with the network.
  const s = await startServer();
  const context = await browser.createBrowserContext();
  const p = await context.newPage();
  try {
    await p.setViewport({width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    const poll = async (what, check, seconds) => {
      const end = Date.now() + seconds * 1000;
      let last;
      while (Date.now() < end) {
        last = await p.evaluate(() => (window.twirqs ? window.twirqs.state() : null)).catch(() => null);
        if (last && check(last)) return last;
        await new Promise((r) => setTimeout(r, 100));
      }
      assert.fail(`${what}: not within ${seconds} s`);
    };
    await p.goto(s.url + 'manifest.webmanifest', {waitUntil: 'load'});
    await p.evaluate(() => localStorage.setItem('twirqs/prefs.json',
                                                JSON.stringify({version: 1, values: {keyIsFirstTimeLaunch: 1, lifeTimePlays: 12}})));
    await p.goto(s.url + '?seed=3', {waitUntil: 'load'});
    await poll('the menu online', (st) => st.ui.canStartGame === true, 60);
    // The service worker has this build's files and serves the page.
    const kept = await p.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r));
      const names = (await caches.keys()).filter((n) => n.startsWith('twirqs-'));
      const keys = names.length === 1 ? await (await caches.open(names[0])).keys() : [];
      return {names, files: keys.map((k) => new URL(k.url).pathname.replace(/^.*\//, ''))};
    });
    assert.equal(kept.names.length, 1, 'one cache, named after the build');
    for (const f of ['', 'index.html', 'twirqs.js', 'twirqs.wasm', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'])
      assert.ok(kept.files.includes(f), `${f || 'the page'} is kept`);

    s.process.kill();
    await p.setOfflineMode(true);
    await p.reload({waitUntil: 'load'});
    await poll('the menu offline', (st) => st.ui.canStartGame === true, 60);
    const box = await (await p.$('#canvas')).boundingBox();
    await p.touchscreen.tap(box.x + box.width * 0.5, box.y + box.height * 0.4);
    await poll('a run offline', (st) => st.game.state === 'Playing' && st.game.isGameStarted === true, 10);
  } finally {
    await context.close();
    s.process.kill();
  }
});

// Presses the interface element of that name with a real tap where the game has it, once it takes
// the pointer (the menu's buttons come in after a run a little after a tap could start one).
async function press(name) {
  let at = null;
  for (const end = Date.now() + 10000; !at && Date.now() < end;) {
    at = await page.evaluate((n) => window.twirqs.where(n), name);
    if (!at) await new Promise((r) => setTimeout(r, 100));
  }
  assert.ok(at, `${name} takes the pointer`);
  const box = await (await page.$('#canvas')).boundingBox();
  await page.touchscreen.tap(box.x + at[0], box.y + at[1]);
}

// The width and height a PNG's header gives, from its bytes; null for anything else.
function pngSize(bytes) {
  const b = Buffer.from(bytes);
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (b.length < 24 || !b.subarray(0, 8).equals(signature) || b.toString('latin1', 12, 16) !== 'IHDR') return null;
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
}

test('after a run, share sends the run\'s card: a PNG with the text, or downloaded where the sheet takes no files', async () => {
  // A run of the player's own taps: only such a run's card and score are shared.
  await playClassicTo(page, 2);
  const scored = Number(/\d+/.exec((await state()).ui.text.lastScoreText));
  assert.ok(scored >= 2, `the run scored ${scored}`);

  // The two kinds of browser: a share sheet that takes files, and one with no sheet at all. Each
  // is put in place before the press; what the page hands over is caught.
  const ways = [
    {name: 'the share sheet', sheet: true},
    {name: 'a download', sheet: false},
  ];
  for (const way of ways) {
    await page.evaluate((sheet) => {
      window.caught = null;
      const share = sheet ? async (data) => { window.caught = {files: data.files, text: data.text}; } : undefined;
      const canShare = sheet ? (data) => !data.files || data.files.every((f) => f.type === 'image/png') : undefined;
      Object.defineProperty(navigator, 'share', {value: share, configurable: true, writable: true});
      Object.defineProperty(navigator, 'canShare', {value: canShare, configurable: true, writable: true});
      HTMLAnchorElement.prototype.click = function () {
        if (this.download) window.caught = {download: this.download, href: this.href};
      };
    }, way.sheet);
    await press('shareBtn');
    const end = Date.now() + 15000;
    let got = null;
    while (!got && Date.now() < end) {
      got = await page.evaluate(async () => {
        const c = window.caught;
        if (!c || (!c.files && !c.download)) return null;
        const blob = c.files ? c.files[0] : await (await fetch(c.href)).blob();
        return {name: c.files ? c.files[0].name : c.download, type: blob.type, text: c.text || '',
                bytes: Array.from(new Uint8Array(await blob.arrayBuffer()))};
      });
      if (!got) await new Promise((r) => setTimeout(r, 100));
    }
    assert.ok(got, `${way.name}: a picture went with the share`);
    assert.equal(got.name, `twirqs-classic-${scored}.png`, way.name);
    assert.equal(got.type, 'image/png', way.name);
    assert.deepEqual(pngSize(got.bytes), [960, 1440], `${way.name}: the card's size`);
    writeFileSync(path.join(outDir, 'share-card.png'), Buffer.from(got.bytes));
    if (way.sheet) assert.ok(got.text.includes(`I scored ${scored} in TWIRQS`), got.text);
    const s = await state();
    assert.equal(s.platform.shares.at(-1).picture.replace(/^.*\//, ''), got.name, `${way.name}: the card of the share`);
    await press('ShareCloseBtn');
    await until('the share screen closed', (st) => st.ui.canStartGame === true, 10);
  }
  await page.reload({waitUntil: 'load'});  // the browser's own share and links again
});

// The score server, as a player or distributor runs it next to the browser build: twirqs-server
// with SQLite, serving the page from its own origin on a loopback port.
const scoreServerPath = process.env.TWIRQS_SERVER || path.join(root, 'build/release/server/twirqs-server');

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const {port} = s.address();
      s.close(() => resolve(port));
    });
  });
}

function startScoreServer(port, dir) {
  return new Promise((resolve, reject) => {
    const p = spawn(scoreServerPath, ['--listen', `127.0.0.1:${port}`, '--db', `sqlite:${path.join(dir, 'scores.db')}`,
                                      '--web', path.join(root, 'build/web'), '--workers', '2'],
                    {stdio: ['ignore', 'ignore', 'pipe']});
    p.log = '';
    const timer = setTimeout(() => reject(new Error('twirqs-server did not start: ' + p.log)), 20000);
    p.stderr.on('data', (d) => {
      p.log += String(d);
      if (process.env.TWIRQS_WEB_LOG) process.stdout.write('server: ' + d);
      if (p.log.includes('listening on')) { clearTimeout(timer); resolve(p); }
    });
    p.on('exit', (code) => { p.ended = true; clearTimeout(timer); reject(new Error('twirqs-server ended: ' + code + '\n' + p.log)); });
  });
}

function stopScoreServer(p) {
  return new Promise((resolve) => {
    if (p.ended) return resolve();
    p.on('exit', () => resolve());
    p.kill('SIGTERM');
  });
}

// Plays a classic run as a player does, with taps on the screen: the ball is kept over the front
// ring's pieces of its own colour as the ring closes in, until the run has `target` points; then
// it is left to meet a wrong colour. Gives the run's score once it is over.
async function playClassicTo(p, target) {
  const box = await (await p.$('#canvas')).boundingBox();
  const tapNow = () => p.touchscreen.tap(box.x + box.width * 0.5, box.y + box.height * 0.4);
  await until('the menu', (s) => s.ui.canStartGame === true && s.ui.panels.length === 0, 60, p);
  await tapNow();
  await until('a run', (s) => s.game.state === 'Playing' && s.game.isGameStarted === true, 10, p);
  let score = 0, tapped = null;
  const end = Date.now() + 120000;
  for (;;) {
    assert.ok(Date.now() < end, 'the run went on for two minutes');
    const s = await p.evaluate(() => {
      const all = window.twirqs.state();
      return {score: all.player.currentScore, started: all.game.isGameStarted, moving: all.game.ballMoving,
              ball: all.ball, rings: all.rings.map((r) => ({rotation: r.rotation, scale: r.scale, type: r.type,
                                                          pieces: r.pieces.map((c) => ({color: c.color, collided: c.collided}))}))};
    });
    if (!s.started) break;
    score = s.score;
    // A tap is waited for until the ball has turned (or it was lost), so it is not undone by another.
    if (tapped && s.ball.direction === tapped.from && Date.now() - tapped.at < 500) continue;
    tapped = null;
    if (s.score >= target || !s.moving || s.ball.isDead) {
      await new Promise((r) => setTimeout(r, 30));
      continue;
    }
    // The front ring the ball has yet to meet, its pieces in turns of 360 / n from 120 degrees
    // past the ring's rotation.
    const ring = s.rings.find((r) => r.scale > 0.42 && r.pieces.length > 0 && !r.pieces.some((c) => c.collided));
    if (!ring) continue;
    const n = ring.pieces.length, step = 360 / n;
    const same = (a, b) => a.every((v, i) => Math.abs(v - b[i]) < 0.01);
    const mine = ring.pieces.map((c) => same(c.color, s.ball.color));
    const first = mine.findIndex((m, i) => m && !mine[(i + n - 1) % n]);
    if (first < 0) continue;
    let count = 0;
    while (count < n && mine[(first + count) % n]) ++count;
    // Where the ball is within the block of its colour, in degrees from the block's start.
    const at = (Math.atan2(s.ball.y, s.ball.x) * 180 / Math.PI - ring.rotation - 120 - first * step + 720) % 360;
    const width = count * step, margin = Math.min(25, width / 4);
    // direction 1 turns the ball clockwise: towards the block's start.
    const goingUp = s.ball.direction < 0;
    let turn;
    if (at >= margin && at <= width - margin) turn = goingUp ? at > width - 2 * margin : at < 2 * margin;
    else turn = goingUp ? (at - width / 2 + 360) % 360 < 180 : (width / 2 - at + 360) % 360 < 180;
    if (turn) {
      tapped = {from: s.ball.direction, at: Date.now()};
      await tapNow();
    }
  }
  await until('the menu after the run', (s) => s.ui.canStartGame === true, 60, p);
  return score;
}

test('the page sends a new best to the score server that serves it, and keeps it while the server is away', async (t) => {
  if (!existsSync(scoreServerPath)) return t.skip('no twirqs-server built');
  const dir = mkdtempSync(path.join(tmpdir(), 'twirqs-scores-'));
  const port = await freePort();
  const origin = `http://127.0.0.1:${port}/`;
  let server = await startScoreServer(port, dir);
  const logs = [];
  const context = await browser.createBrowserContext();
  const p = await context.newPage();
  p.on('console', (m) => { if (process.env.TWIRQS_WEB_LOG) console.log('scores page:', m.text()); });
  const board = async () => (await (await fetch(origin + 'v1/boards/classic-normal?top=10')).json()).entries;
  // Runs reach the server once each: its log has a line for every request.
  const posts = () => (logs.join('') + server.log).split('\n').filter((l) => l.includes('POST /v1/runs ')).length;
  const waiting = () => p.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('twirqs/scores-outbox-')).length);
  try {
    await p.setViewport({width: 405, height: 720, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    await p.goto(origin + 'manifest.webmanifest', {waitUntil: 'load'});
    await p.evaluate(() => localStorage.setItem('twirqs/prefs.json',
                                                JSON.stringify({version: 1, values: {keyIsFirstTimeLaunch: 1, lifeTimePlays: 12}})));
    await p.goto(origin + '?scores&seed=5', {waitUntil: 'load'});
    const first = await playClassicTo(p, 1);
    assert.ok(first >= 1, `the first run scored (${first})`);
    const deadline = Date.now() + 60000;
    let entries = [];
    while (Date.now() < deadline && !(entries = await board()).length) await new Promise((r) => setTimeout(r, 250));
    assert.equal(entries.length, 1, 'the run is on the world board');
    assert.equal(entries[0].score, first);
    assert.equal(posts(), 1);

    // The server goes away; the next best waits in the browser's storage, through a reload (the
    // service worker has the page by then).
    await p.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r));
    });
    await stopScoreServer(server);
    logs.push(server.log);
    let second = 0;
    for (let tries = 0; tries < 4 && second <= first; ++tries) second = await playClassicTo(p, first + 1);
    assert.ok(second > first, `a better run (${second} after ${first})`);
    const end = Date.now() + 20000;
    while ((await waiting()) !== 1 && Date.now() < end) await new Promise((r) => setTimeout(r, 200));
    assert.equal(await waiting(), 1, 'the run waits in the browser\'s storage');
    await p.reload({waitUntil: 'load'});
    await until('the menu without the server', (s) => s.ui.canStartGame === true, 60, p);
    assert.equal(await waiting(), 1);

    server = await startScoreServer(port, dir);
    const back = Date.now() + 90000;
    while (Date.now() < back && (entries = await board())[0]?.score !== second) await new Promise((r) => setTimeout(r, 500));
    assert.deepEqual(entries.map((e) => e.score), [second], 'the better run replaced the first on the board');
    const gone = Date.now() + 20000;
    while ((await waiting()) !== 0 && Date.now() < gone) await new Promise((r) => setTimeout(r, 200));
    assert.equal(await waiting(), 0, 'nothing waits once the server has it');
    // Another visit sends nothing again.
    await p.reload({waitUntil: 'load'});
    await until('the menu again', (s) => s.ui.canStartGame === true, 60, p);
    await new Promise((r) => setTimeout(r, 3000));
    assert.equal(posts(), 2, 'each run went to the server once');
  } finally {
    await context.close();
    await stopScoreServer(server);
    rmSync(dir, {recursive: true, force: true});
  }
});
