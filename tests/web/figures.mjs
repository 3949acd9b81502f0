// Figures of the browser build for the notes (measured, not tested): the .wasm size, the time from
// page load to the first drawn frame in headless Chromium (first load, and a reload served by the
// service worker), the page's main-thread time per frame at the idle menu and in a run, and the
// CPU the page takes while the menu idles.   node tests/web/figures.mjs      (make web-figures)
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync, statSync, readFileSync, readdirSync} from 'node:fs';
import {cpus, loadavg, tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const browserPath = process.env.TWIRQS_CHROMIUM || '/usr/bin/chromium';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = spawn('python3', [path.join(root, 'tools/serve-web.py'), '--port', '0'],
                     {env: {...process.env, TWIRQS_SERVE_QUIET: '1'}, stdio: ['ignore', 'pipe', 'inherit']});
const base = await new Promise((resolve) => server.stdout.on('data', (d) => {
  const m = /http:\/\/[\d.]+:\d+\//.exec(String(d));
  if (m) resolve(m[0]);
}));

// CPU seconds of a process tree so far, from /proc (user + system).
const tick = 100;
function treeCpuSeconds(rootPid) {
  const children = new Map();
  const times = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const ppid = Number(fields[1]);
      times.set(Number(name), (Number(fields[11]) + Number(fields[12])) / tick);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(name));
    } catch { /* gone */ }
  }
  let total = 0;
  const walk = (pid) => { total += times.get(pid) || 0; (children.get(pid) || []).forEach(walk); };
  walk(rootPid);
  return total;
}

// A returning player's settings (a first launch opens the tutorial, not the menu), put into the
// page's storage before the game first loads.
async function returningPlayer(page) {
  await page.goto(base + 'manifest.webmanifest', {waitUntil: 'load'});
  await page.evaluate(() => localStorage.setItem('twirqs/prefs.json',
                                                 JSON.stringify({version: 1, values: {keyIsFirstTimeLaunch: 1}})));
}

async function firstFrame(page) {
  const end = Date.now() + 30000;
  while (!(await page.evaluate(() => window.twirqsFirstFrameMs))) {
    if (Date.now() > end) throw new Error('no first frame within 30 s');
    await sleep(20);
  }
  return page.evaluate(() => ({
    frame: window.twirqsFirstFrameMs,
    runtime: window.twirqsRuntimeMs,
    wasm: (performance.getEntriesByType('resource').find((e) => e.name.endsWith('.wasm')) || {}).responseEnd,
  }));
}

// Each run is a fresh browser with a fresh profile: its first page load ("cold") pays for the
// browser's own GPU start; a reload of the same page ("warm") is what a player sees once the
// browser has drawn with WebGL before.
const runs = Math.max(1, Number(process.env.TWIRQS_FIGURE_RUNS || 7));
const cold = [], warm = [], menuFrame = [], runFrame = [];
let runsConfirmed = 0;
const loadBefore = loadavg()[0];
let idle = null;
for (let run = 0; run < runs; ++run) {
  const profile = mkdtempSync(path.join(tmpdir(), 'twirqs-figures-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: browserPath, headless: true, userDataDir: profile, args,
                                          defaultViewport: {width: 405, height: 720, deviceScaleFactor: 2}});
  const page = await browser.newPage();
  await returningPlayer(page);
  await page.goto(base + '?seed=1', {waitUntil: 'load'});
  cold.push(await firstFrame(page));
  // The reload is measured once the service worker has this build's files and controls the
  // page, and it says whether the game's files then came from it.
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r));
  });
  await page.reload({waitUntil: 'load'});
  warm.push({...(await firstFrame(page)), ...(await page.evaluate(() => {
    const files = performance.getEntriesByType('resource').filter((e) => /twirqs\.(js|wasm)$/.test(e.name));
    return {fromCache: !!navigator.serviceWorker.controller && files.length >= 2 && files.every((e) => e.workerStart > 0)};
  }))});
  if (run === 0) {
    // The menu up and settled, then ten seconds of nothing.
    const end = Date.now() + 30000;
    while (!(await page.evaluate(() => window.twirqs.state().ui.canStartGame))) {
      if (Date.now() > end) throw new Error('the menu did not come up within 30 s');
      await sleep(100);
    }
    await sleep(3000);
    // The README's picture of the game in a phone's browser.
    if (process.env.TWIRQS_WEB_SHOT) await page.screenshot({path: process.env.TWIRQS_WEB_SHOT});
    const pid = browser.process().pid;
    const m0 = await page.metrics();
    const c0 = treeCpuSeconds(pid);
    const t0 = Date.now();
    await sleep(10000);
    const m1 = await page.metrics();
    const c1 = treeCpuSeconds(pid);
    const wall = (Date.now() - t0) / 1000;
    idle = {mainThread: (m1.TaskDuration - m0.TaskDuration) / wall, script: (m1.ScriptDuration - m0.ScriptDuration) / wall,
            allProcesses: (c1 - c0) / wall};
  }
  // The page's main-thread time per drawn frame, at the idle menu and in a run the built-in player
  // plays: the browser's task time over the animation frames in five seconds.
  {
    const perFrame = async () => {
      await page.evaluate(() => {
        window.twirqsFrames = 0;
        const count = () => { ++window.twirqsFrames; requestAnimationFrame(count); };
        requestAnimationFrame(count);
      });
      const m0 = await page.metrics();
      const f0 = await page.evaluate(() => window.twirqsFrames);
      await sleep(5000);
      const m1 = await page.metrics();
      const f1 = await page.evaluate(() => window.twirqsFrames);
      return f1 > f0 ? ((m1.TaskDuration - m0.TaskDuration) * 1000) / (f1 - f0) : NaN;
    };
    const end = Date.now() + 30000;
    while (!(await page.evaluate(() => window.twirqs.state().ui.canStartGame))) {
      if (Date.now() > end) throw new Error('the menu did not come up within 30 s');
      await sleep(100);
    }
    await sleep(1500);
    menuFrame.push(await perFrame());
    // A run the built-in player plays, under way before the sample and still at its end (a
    // sample over a run that ended counts for nothing; another run is started).
    const running = () => page.evaluate(() => {
      const s = window.twirqs.state();
      return s.game.state === 'Playing' && s.game.isGameStarted === true && s.game.ballMoving === true ? s.frame : -1;
    });
    let sample = NaN;
    for (let attempt = 0; attempt < 3 && Number.isNaN(sample); ++attempt) {
      const started = Date.now() + 30000;
      while (!(await page.evaluate(() => window.twirqs.state().ui.canStartGame))) {
        if (Date.now() > started) throw new Error('the menu did not come back within 30 s');
        await sleep(100);
      }
      await page.mouse.click(200, 300);
      await page.evaluate(() => window.twirqs.autoplay(true));
      const end = Date.now() + 10000;
      while ((await running()) < 0) {
        if (Date.now() > end) throw new Error('no run under way within 10 s of the tap');
        await sleep(50);
      }
      await sleep(1000);
      const f0 = await running();
      const t = await perFrame();
      const f1 = await running();
      if (f0 >= 0 && f1 > f0) sample = t;
      else await page.evaluate(() => window.twirqs.autoplay(false));
    }
    runsConfirmed += Number.isNaN(sample) ? 0 : 1;
    runFrame.push(sample);
  }
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
}
server.kill();
const loadAfter = loadavg()[0];

const wasm = statSync(path.join(root, 'build/web/twirqs.wasm')).size;
const js = statSync(path.join(root, 'build/web/twirqs.js')).size;
let nativeSize = null;
try { nativeSize = statSync(path.join(root, 'build/release/twirqs')).size; } catch { /* not built */ }
const pct = (x) => (x * 100).toFixed(1) + ' %';
console.log(`twirqs.wasm: ${(wasm / 1048576).toFixed(2)} MiB (${wasm} bytes); twirqs.js: ${(js / 1024).toFixed(0)} KiB` +
            (nativeSize ? `; native binary: ${(nativeSize / 1048576).toFixed(2)} MiB` : ''));
const median = (xs) => { const v = [...xs].sort((a, b) => a - b); const m = v.length >> 1;
                          return v.length % 2 ? v[m] : (v[m - 1] + v[m]) / 2; };
const summary = (xs) => `median ${median(xs).toFixed(0)} ms, ${Math.min(...xs).toFixed(0)}-${Math.max(...xs).toFixed(0)} ms`;
const ms = (xs) => xs.map((x) => (x || 0).toFixed(0)).join(', ');
console.log(`page load to first drawn frame, ${runs} runs, fresh browser and profile each, machine load ` +
            `${loadBefore.toFixed(1)} before, ${loadAfter.toFixed(1)} after (${cpus().length} cores):`);
console.log(`  first load (cold browser): ${summary(cold.map((x) => x.frame))}: ${ms(cold.map((x) => x.frame))} ms` +
            ` (.wasm fetched at ${ms(cold.map((x) => x.wasm))} ms, compiled and started at ${ms(cold.map((x) => x.runtime))} ms)`);
console.log(`  reload (warm browser):     ${summary(warm.map((x) => x.frame))}: ${ms(warm.map((x) => x.frame))} ms` +
            ` (compiled and started at ${ms(warm.map((x) => x.runtime))} ms; the script and .wasm served by the` +
            ` service worker in ${warm.filter((x) => x.fromCache).length} of ${runs})`);
const msSummary = (xs) => `median ${median(xs).toFixed(2)} ms, ${Math.min(...xs).toFixed(2)}-${Math.max(...xs).toFixed(2)} ms`;
const confirmed = runFrame.filter((x) => !Number.isNaN(x));
console.log(`page main-thread time per drawn frame, ${runs} runs: idle menu ${msSummary(menuFrame)}; in a run ` +
            (confirmed.length ? msSummary(confirmed) : 'no sample') + ` (a run under way from start to end of the sample in ${runsConfirmed} of ${runs})`);
console.log(`menu idle, 10 s: page main thread busy ${pct(idle.mainThread)} (script ${pct(idle.script)}), ` +
            `all Chromium processes ${pct(idle.allProcesses)} of one core (software WebGL)`);
