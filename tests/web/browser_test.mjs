// Plays level 1 of the browser build in headless Chromium over a throttled connection: the first
// screen must be up within 3 s, the home screen's play button and every answer are dragged with the
// page's own pointer events, the found answers must be the level's, and after a reload the level must
// come back from IndexedDB. Screenshots go to the build folder. Prints load and frame times.
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { readFile, readdir } from "node:fs/promises";
import { gzipSync } from "node:zlib";
import path from "node:path";

const require = createRequire(import.meta.url + "/../");
const puppeteer = require(process.env.NODE_PATH + "/puppeteer-core");
const build = path.resolve(process.argv[2] || "build-web");
const root = path.join(build, "web");
const FIRST_SCREEN_BUDGET_MS = 3000;
// A good phone connection: 20 Mbit/s down, 5 up, 40 ms round trip.
const THROTTLE = { offline: false, latency: 40, downloadThroughput: (20e6 / 8), uploadThroughput: (5e6 / 8) };

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream" };
const zipped = new Map();
const server = createServer(async (req, res) => {
  const name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/$/, "/index.html");
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
  try {
    if (!zipped.has(file)) zipped.set(file, gzipSync(await readFile(file)));
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Content-Encoding": "gzip", "Cache-Control": "no-store" });
    res.end(zipped.get(file));
  } catch {
    res.writeHead(404).end();
  }
});
// Compressed before the clock starts, as a real server keeps them.
for (const f of await readdir(root)) zipped.set(path.join(root, f), gzipSync(await readFile(path.join(root, f))));
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const url = `http://127.0.0.1:${server.address().port}/`;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--autoplay-policy=no-user-gesture-required", "--user-data-dir=" + path.join(build, "chromium-profile")],
});
const page = await browser.newPage();
const errors = [];
page.on("pageerror", (e) => errors.push(String(e)));
const logs = [];
// The game server is not running here: its refused requests are expected, everything else is a fault.
page.on("console", (m) => {
  logs.push(m.text());
  if (m.type() === "error" && !m.text().startsWith("Failed to load resource")) errors.push(m.text());
});
await page.setViewport({ width: 405, height: 720, deviceScaleFactor: 1, isMobile: true, hasTouch: false });
const cdp = await page.target().createCDPSession();
await cdp.send("Network.enable");
await cdp.send("Network.emulateNetworkConditions", THROTTLE);
await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });

const probe = () => page.evaluate(() => {
  if (typeof Module === "undefined" || !Module._wordseek_probe || !Module.calledRun) return null;
  return JSON.parse(UTF8ToString(Module._wordseek_probe()));
});
async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const p = await probe().catch(() => null);
    if (p && test(p)) return p;
    if (Date.now() > end) { check(false, what + " (last: " + JSON.stringify(p) + ")"); return null; }
    await sleep(100);
  }
}
// Game pixels to page coordinates: the canvas is scaled by CSS.
async function toPage([x, y]) {
  return page.evaluate((x, y) => {
    const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
    return [r.left + (x * r.width) / c.width, r.top + (y * r.height) / c.height];
  }, x, y);
}
async function drag(from, to) {
  const [ax, ay] = await toPage(from), [bx, by] = await toPage(to);
  await page.mouse.move(ax, ay);
  await page.mouse.down();
  for (let i = 1; i <= 8; i++) { await page.mouse.move(ax + ((bx - ax) * i) / 8, ay + ((by - ay) * i) / 8); await sleep(16); }
  await sleep(50);
  await page.mouse.up();
}

// From the home screen into the level through its play button (tapped again while the screen is still
// opening and does not take it yet).
async function enterLevel(what, shot) {
  const home = await waitFor(`the home screen (${what})`, (p) => p.play, 60);
  if (!home) return null;
  if (shot) await page.screenshot({ path: shot });
  for (let tries = 0; tries < 10; tries++) {
    const p = await probe();
    if (p && p.play && p.scene === "Home") {
      const [x, y] = await toPage(p.play);
      await page.mouse.click(x, y);
    }
    const end = Date.now() + 2000;
    while (Date.now() < end) {
      const q = await probe();
      if (q && q.playable && q.answers && q.answers.length) return q;
      await sleep(100);
    }
  }
  check(false, `${what}: the level never took drags`);
  return null;
}

try {
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await page.waitForFunction(() => window.wordseekPage && wordseekPage.firstFrameMs > 0, { timeout: 60000 });
  const firstMs = await page.evaluate(() => wordseekPage.firstFrameMs);
  console.log(`first screen after ${firstMs.toFixed(0)} ms (20 Mbit/s, 40 ms)`);
  check(firstMs < FIRST_SCREEN_BUDGET_MS, `first screen within ${FIRST_SCREEN_BUDGET_MS} ms`);

  const level = await enterLevel("level 1", path.join(build, "web-home.png"));
  if (level) {
    check(level.level === 0, `the first level is up (index ${level.level})`);
    await page.waitForFunction(() => Module.lateAssets.length === 0, { timeout: 60000 }).catch(() => {});
    const lateMs = await page.evaluate(() => wordseekPage.lateMs);
    console.log(`dictionary and music in after ${lateMs.toFixed(0)} ms`);
    // All but the last answer, so the level is still on screen for the reload.
    const words = level.answers.slice(0, -1);
    for (const a of words) {
      await waitFor("the level taking drags before " + a.word, (p) => p.playable, 10);
      await drag(a.from, a.to);
      await sleep(300);
    }
    const played = await waitFor("the dragged answers found", (p) => p.found && p.found.length >= words.length, 10);
    if (played) check(words.every((a) => played.found.includes(a.word)), `found on screen: ${played.found.join(", ")}`);
    await page.screenshot({ path: path.join(build, "web-level.png") });
    const frames = await page.evaluate(() => wordseekPage.frames.slice(-240));
    const sorted = [...frames].sort((a, b) => a - b);
    const mean = frames.reduce((a, b) => a + b, 0) / frames.length;
    console.log(`frame time: mean ${mean.toFixed(1)} ms, median ${sorted[sorted.length >> 1].toFixed(1)} ms, ` +
      `p95 ${sorted[Math.floor(sorted.length * 0.95)].toFixed(1)} ms over ${frames.length} frames`);

    // Saved to IndexedDB after the writes; a reload must bring the level back with its answers.
    await page.waitForFunction(() => wordseekPage.synced > 0, { timeout: 10000 }).catch(() => {});
    await sleep(1000);
    await page.reload({ waitUntil: "domcontentloaded" });
    const resumed = await enterLevel("after the reload");
    if (resumed) {
      check(resumed.level === level.level, "the same level after the reload");
      check(words.every((a) => resumed.found.includes(a.word)), `resumed from IndexedDB: ${resumed.found.join(", ")}`);
    }
    await page.screenshot({ path: path.join(build, "web-resumed.png") });
  }
  check(errors.length === 0, "no page errors" + (errors.length ? ": " + errors.slice(0, 5).join(" | ") : ""));
} catch (e) {
  check(false, "the run: " + e);
} finally {
  if (failures) console.log("last page messages:\n  " + logs.slice(-40).join("\n  "));
  await browser.close();
  server.close();
}
const checks = failures;
console.log(failures ? `web test: ${checks} check(s) failed` : "web test: all checks passed");
process.exit(failures ? 1 : 0);
