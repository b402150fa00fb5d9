// The browser test: headless Chromium plays the built page.
//   node tests/web/browser_test.mjs WEB_DIR OUT_DIR
// 1. index.html?script=first_level&seed=1 runs the first-level script in the
//    page (menu, play and the level-complete popup are photographed on the way)
//    and must end with exit code 0;
// 2. the page is reloaded with ?dump-prefs: the stored level and money must be
//    what the run left;
// 3. the plain page at a phone's and a desktop's size (screenshots), with the
//    load-to-first-frame time and the frame times.
// Needs puppeteer-core (NODE_PATH) and Debian's chromium.
import { createRequire } from "node:module";
import { spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import os from "node:os";

const require = createRequire(import.meta.url);
const puppeteer = require("puppeteer-core");
const [webDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
fs.mkdirSync(outDir, { recursive: true });
const here = path.dirname(new URL(import.meta.url).pathname);
const failures = [];
const figures = {};

function check(ok, what) {
  console.log((ok ? "ok:   " : "FAIL: ") + what);
  if (!ok) failures.push(what);
}

// Starts a program and waits for the address it prints.
async function started(program, args, pattern) {
  const child = spawn(program, args);
  const address = await new Promise((resolve, reject) => {
    child.stdout.on("data", (d) => {
      const m = pattern.exec(String(d));
      if (m) resolve(m[1]);
    });
    child.on("exit", (code) => reject(new Error(program + " ended with " + code)));
  });
  return { child, address };
}

let backend = null;
if (process.env.DEV_BACKEND) {
  backend = await started(process.env.DEV_BACKEND, ["--port", "0", "--db", ":memory:"], /listening on (\S+)/);
}

async function serve() {
  const args = [path.join(here, "../../tools/web/serve.mjs"), webDir, "0"];
  if (backend) args.push(backend.address);
  const { child, address } = await started(process.execPath, args, /serving (\S+)/);
  return { server: child, address };
}

async function waitFor(page, expression, seconds) {
  await page.waitForFunction(expression, { timeout: seconds * 1000, polling: 250 });
}

// The game's log lines so far, from the page.
const logOf = (page) => page.evaluate(() => window.brickmill.log.slice());

async function waitForLog(page, pattern, seconds) {
  const source = pattern.source;
  await waitFor(page, `window.brickmill && window.brickmill.log.some((l) => new RegExp(${JSON.stringify(source)}).test(l))`, seconds);
}

async function shot(page, name) {
  const file = path.join(outDir, name + ".png");
  await page.screenshot({ path: file });
  console.log("screenshot: " + file);
}

const { server, address } = await serve();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "brickmill-chromium-"));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: "new",
  protocolTimeout: 900000,  // the scripted run is waited for in one call
  userDataDir: profile,
  args: ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
         "--autoplay-policy=no-user-gesture-required", "--disable-background-timer-throttling",
         "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows"],
});
try {
  const page = await browser.newPage();
  // The scripted run draws a phone-shaped page at half a phone's pixels: a
  // software renderer on two cores draws it several times faster, and the
  // script's timings are in game time, not in frames.
  await page.setViewport({ width: 270, height: 585, deviceScaleFactor: 1 });
  page.on("pageerror", (e) => console.log("page error: " + e.message));

  // 1. The first level through the page.
  const scriptStart = Date.now();
  await page.goto(address + "index.html?script=first_level&seed=1");
  await waitFor(page, "window.brickmill.firstFrameMs !== null", 120);
  figures.firstFrameMs = Math.round(await page.evaluate(() => window.brickmill.firstFrameMs));
  try {
    await waitForLog(page, /Start level 1/, 120);
    await new Promise((r) => setTimeout(r, 1500));
    await shot(page, "play");
    await waitFor(page, "window.brickmill.result !== null", 720);
  } catch (e) {
    console.log("waiting: " + e.message);
  }
  figures.scriptSeconds = Math.round((Date.now() - scriptStart) / 1000);
  const result = await page.evaluate(() => window.brickmill.result);
  await shot(page, "popup");
  fs.writeFileSync(path.join(outDir, "first_level.log"), (await logOf(page)).join("\n") + "\n");
  figures.frames = await page.evaluate(() => {
    const stats = (list) => {
      const f = list.slice().sort((a, b) => a - b);
      return f.length ? { count: f.length, medianMs: f[f.length >> 1], p95Ms: f[Math.floor(f.length * 0.95)] } : null;
    };
    return { interval: stats(window.brickmill.frames), gameStep: stats(window.brickmill.steps) };
  });
  check(result && result.exitCode === 0, "first_level.script passes in the page" +
        (result ? ` (exit ${result.exitCode}${result.failure ? ": " + result.failure : ""})` : " (no result)"));
  if (!result || result.exitCode !== 0) console.log((await logOf(page)).slice(-25).join("\n"));
  const stored = result ? result.prefs : {};
  check(stored.level && Number(stored.level.value) >= 1 && stored.dollar, "the run stored a level and money");

  // 2. A reload finds the store as the run left it.
  await page.goto(address + "index.html?dump-prefs");
  await waitFor(page, "window.brickmill.result !== null", 120);
  const reloaded = (await page.evaluate(() => window.brickmill.result)).prefs;
  for (const key of ["level", "dollar", "arm_level"])
    check(JSON.stringify(reloaded[key]) === JSON.stringify(stored[key]),
          `after a reload ${key} is ${JSON.stringify(reloaded[key])}, as stored (${JSON.stringify(stored[key])})`);

  // 3. The plain page: the menu of a returning player, phone and desktop.
  for (const [name, width, height] of [["menu-390x844", 390, 844], ["menu-1280x720", 1280, 720]]) {
    await page.setViewport({ width, height, deviceScaleFactor: 1 });
    await page.goto(address + "index.html?ads-sim=no_fill");
    await waitFor(page, "window.brickmill.firstFrameMs !== null", 120);
    await new Promise((r) => setTimeout(r, 12000));
    await shot(page, name);
    const box = await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return { x: r.x, width: r.width, height: r.height };
    });
    // The game keeps its portrait view inside the canvas (side bars on the desktop: see the screenshot).
    check(box.width === width && box.height === height, `${name}: the canvas fills the page`);
    const aborts = (await logOf(page)).filter((l) => /Aborted|uncaught|RuntimeError/i.test(l));
    check(aborts.length === 0, `${name}: the game runs on (${aborts.slice(0, 3).join(" | ")})`);
  }

  // A finger on the phone-sized page: Play (the wide green button low on the
  // menu) starts the level, then a drag steers the saw by the joystick.
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await page.goto(address + "index.html?ads-sim=no_fill");
  await waitFor(page, "window.brickmill.firstFrameMs !== null", 120);
  await new Promise((r) => setTimeout(r, 12000));
  // Play sits on the middle line between the wall and the upgrade panel; a
  // few heights there find it whatever the layout of the day (a miss lands
  // on the 3D scene, which a menu ignores).
  let started = false;
  for (const y of [0.667, 0.62, 0.71, 0.58, 0.75]) {
    const before = (await logOf(page)).length;
    await page.touchscreen.tap(195, Math.round(844 * y));
    try {
      await waitFor(page, `window.brickmill.log.slice(${before}).some((l) => /Start level/.test(l))`, 8);
      started = true;
      break;
    } catch (e) { /* try the next height */ }
  }
  check(started, "a tap on Play starts the level");
  if (started) {
    await page.touchscreen.touchStart(195, 700);
    for (let i = 1; i <= 10; ++i) await page.touchscreen.touchMove(195 - 8 * i, 700);
    await shot(page, "touch-390x844");
    await page.touchscreen.touchEnd();
  }

  // The page's picture button hands a chosen file to the game.
  const chooser = await page.$("#picture-file");
  const marker = (await logOf(page)).length;
  await chooser.uploadFile(path.join(here, "../../assets/levels/03_apple.png"));
  let received = false;
  try {
    await waitFor(page, `window.brickmill.log.slice(${marker}).some((l) => /picture: received 03_apple.png/.test(l))`, 30);
    received = true;
  } catch (e) { /* reported below */ }
  check(received, "the picture button hands the chosen file to the game");
  if (received) {
    await new Promise((r) => setTimeout(r, 8000));
    await shot(page, "picture-390x844");
  }

  // 4. The development backend through the page's fetch, same origin.
  if (backend) {
    await page.goto(address + "index.html?ads-sim=no_fill&backend-url=" + encodeURIComponent(address + "backend"));
    try {
      await waitForLog(page, /service report player success/, 120);
    } catch (e) { /* reported below */ }
    const lines = await logOf(page);
    const registered = lines.find((l) => /service report player success/.test(l));
    check(Boolean(registered), "the page registers its player with the development backend" +
          (registered ? "" : ": " + lines.filter((l) => /backend|http|fetch|player/i.test(l)).slice(-5).join(" | ")));
    const eventList = lines.find((l) => /eventlist|event list/i.test(l));
    if (eventList) console.log("event list: " + eventList);
  }

  // 5. No persistent storage.
  const privatePage = await browser.newPage();
  await privatePage.setViewport({ width: 390, height: 844, deviceScaleFactor: 1 });
  await privatePage.evaluateOnNewDocument(() => {
    Object.defineProperty(window, "indexedDB", { get: () => undefined });
  });
  await privatePage.goto(address + "index.html?ads-sim=no_fill");
  let played = false;
  try {
    await waitFor(privatePage, "window.brickmill.firstFrameMs !== null", 120);
    played = true;
  } catch (e) { /* reported below */ }
  const privateLog = await logOf(privatePage);
  const notice = await privatePage.evaluate(() => document.getElementById("notice").textContent);
  check(played && privateLog.some((l) => /keeps no storage/.test(l)) && /progress lasts/.test(notice),
        "without IndexedDB the game plays from memory and says so");
  await privatePage.close();
} finally {
  await browser.close();
  server.kill();
  if (backend) backend.child.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
const sizes = {};
for (const f of ["brickmill.wasm", "brickmill.data", "brickmill.js"]) sizes[f] = fs.statSync(path.join(webDir, f)).size;
figures.sizes = sizes;
console.log("figures: " + JSON.stringify(figures));
fs.writeFileSync(path.join(outDir, "figures.json"), JSON.stringify(figures, null, 1));
if (failures.length) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
console.log("browser test passed");
