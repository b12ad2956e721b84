// The web page's figures, measured by hand (not a test): the time from opening the page to
// the title, and the processor time the page takes at the title and in a turn beside an
// empty page with a canvas, in Debian's headless Chromium. Serve build/web first:
//   python3 -m http.server 8765 --bind 127.0.0.1 --directory build/web &
//   node tests/web/figures.mjs http://127.0.0.1:8765/
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const url = process.argv[2] || "http://127.0.0.1:8765/";
const kSeconds = 10;
const kOpenings = 5;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quill-figures-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.QUILL_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  viewport: { width: 1280, height: 960 },
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});

// Processor seconds (user and system) of every process of this browser: each carries the
// profile's folder on its command line.
function browserCpuSeconds() {
  const tick = 100;  // USER_HZ on Linux
  let total = 0;
  for (const name of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      if (!fs.readFileSync(`/proc/${name}/cmdline`, "utf8").includes(profile)) continue;
      const stat = fs.readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      total += (Number(fields[11]) + Number(fields[12])) / tick;
    } catch {
      continue;
    }
  }
  return total;
}

async function taskSeconds(session) {
  const { metrics } = await session.send("Performance.getMetrics");
  return metrics.find((m) => m.name === "TaskDuration").value;
}

// The renderer's main-thread busy share and the whole browser's processor share over
// kSeconds, in per cent of one core.
async function measure(page, what) {
  const session = await page.context().newCDPSession(page);
  await session.send("Performance.enable");
  const task0 = await taskSeconds(session);
  const cpu0 = browserCpuSeconds();
  await page.waitForTimeout(kSeconds * 1000);
  const task1 = await taskSeconds(session);
  const cpu1 = browserCpuSeconds();
  console.log(`${what}: page main thread ${((100 * (task1 - task0)) / kSeconds).toFixed(1)} %,` +
              ` all browser processes ${((100 * (cpu1 - cpu0)) / kSeconds).toFixed(1)} % of a core`);
}

const title = async (page) =>
  page.evaluate(() => (window.Module && Module.quill ? Module.quill.page.toDataURL() : ""));

// The title's picture, as the page draws it.
let page = await context.newPage();
await page.goto(url + "?clock=09:41:07");
await page.waitForTimeout(3000);
const titlePicture = await title(page);
await page.close();

const times = [];
for (let i = 0; i < kOpenings; i++) {
  // Every opening fetches the whole page again.
  page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send("Network.setCacheDisabled", { cacheDisabled: true });
  const start = Date.now();
  await page.goto(url + "?clock=09:41:07", { waitUntil: "commit" });
  while ((await title(page)) !== titlePicture) await page.waitForTimeout(5);
  times.push(Date.now() - start);
  await page.close();
}
times.sort((a, b) => a - b);
console.log(`opening to the title: ${times.join(", ")} ms (median ${times[kOpenings >> 1]} ms)`);

page = await context.newPage();
await page.setContent('<body style="margin:0;background:#000"><canvas width="640" height="200"></canvas></body>');
await measure(page, "an empty page with a canvas");
await page.close();

page = await context.newPage();
await page.goto(url + "?clock=09:41:07");
await page.waitForTimeout(3000);
await measure(page, "the title");
await page.keyboard.press("Escape");
await page.waitForTimeout(600);
await page.keyboard.press("Enter");
await page.waitForTimeout(2500);
await page.keyboard.type("2");
await page.waitForTimeout(500);
await page.keyboard.type("AN", { delay: 150 });
await page.keyboard.press("Enter");
await page.waitForTimeout(300);
await page.keyboard.type("BO", { delay: 150 });
await page.keyboard.press("Enter");
await page.waitForTimeout(2000);
await measure(page, "a turn, the roster stone blinking");
await page.keyboard.press("ArrowRight");
await page.waitForTimeout(700);
await measure(page, "a turn, the cursor blinking");
await context.close();
fs.rmSync(profile, { recursive: true, force: true });
