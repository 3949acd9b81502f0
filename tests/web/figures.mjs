// Figures of the browser build for the notes (measured, not tested): the .wasm size, the time from
// page load to the first drawn frame in headless Chromium, and the CPU the page takes while the
// menu idles.   node tests/web/figures.mjs      (make web-figures)
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync, statSync, readFileSync, readdirSync} from 'node:fs';
import {tmpdir} from 'node:os';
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

const loads = [];
let idle = null;
for (let run = 0; run < 3; ++run) {
  const profile = mkdtempSync(path.join(tmpdir(), 'twirqs-figures-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: browserPath, headless: true, userDataDir: profile, args,
                                          defaultViewport: {width: 405, height: 720, deviceScaleFactor: 2}});
  const page = await browser.newPage();
  await page.goto(base + '?seed=1', {waitUntil: 'load'});
  while (!(await page.evaluate(() => window.twirqsFirstFrameMs))) await sleep(20);
  loads.push(await page.evaluate(() => ({
    frame: window.twirqsFirstFrameMs,
    runtime: window.twirqsRuntimeMs,
    wasm: (performance.getEntriesByType('resource').find((e) => e.name.endsWith('.wasm')) || {}).responseEnd,
  })));
  if (run === 0) {
    // The menu up and settled, then ten seconds of nothing.
    while (!(await page.evaluate(() => window.twirqs.state().ui.canStartGame))) await sleep(100);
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
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
}
server.kill();

const wasm = statSync(path.join(root, 'build/web/twirqs.wasm')).size;
const js = statSync(path.join(root, 'build/web/twirqs.js')).size;
let nativeSize = null;
try { nativeSize = statSync(path.join(root, 'build/release/twirqs')).size; } catch { /* not built */ }
const pct = (x) => (x * 100).toFixed(1) + ' %';
console.log(`twirqs.wasm: ${(wasm / 1048576).toFixed(2)} MiB (${wasm} bytes); twirqs.js: ${(js / 1024).toFixed(0)} KiB` +
            (nativeSize ? `; native binary: ${(nativeSize / 1048576).toFixed(2)} MiB` : ''));
console.log(`page load to first drawn frame: ${loads.map((x) => x.frame.toFixed(0) + ' ms').join(', ')} (fresh profile each;` +
            ` .wasm fetched at ${loads.map((x) => (x.wasm || 0).toFixed(0)).join(', ')} ms, compiled and started at` +
            ` ${loads.map((x) => (x.runtime || 0).toFixed(0)).join(', ')} ms)`);
console.log(`menu idle, 10 s: page main thread busy ${pct(idle.mainThread)} (script ${pct(idle.script)}), ` +
            `all Chromium processes ${pct(idle.allProcesses)} of one core (software WebGL)`);
