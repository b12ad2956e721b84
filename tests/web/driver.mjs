// Drives the page in Debian's Chromium, headless, through its DevTools protocol
// (playwright-core with the system's browser: nothing is downloaded). Started by the
// end-to-end scripts; takes one command a line from the FIFO $1 and answers each with one
// line on the FIFO $2:
//   open URL        opens the page (a fresh profile, kept for the run: its storage too)
//   reload          reloads the page
//   grab FILE       the page's canvas at its own 640 x 200 as a PNG ("none" before the
//                   page has a canvas)
//   view FILE       the canvas as shown (the viewport's size, the seen layer and all) as
//                   a PNG ("none" before the page has a canvas)
//   screenshot OUT  presses F12 and saves the PNG the page hands to the browser's downloads
//   viewport W H    sets the viewport's size in CSS pixels
//   key NAME        presses a key (Playwright's names: Enter, F5, ArrowUp, ...)
//   type TEXT       types the text, 150 ms a character
//   click X Y       a left click on the canvas where it shows page pixel (X, Y)
//   running         "yes" while the program runs, else its exit code
//   navigations     how many times the page was loaded
//   file PATH OUT   a file of the page's file system into OUT ("none" when missing)
//   sound OUT       the sound played since the last `sound`, as 32-bit float samples
//   close           closes the page as a tab is closed; answers how many questions the
//                   page asked on leaving (none is wanted)
//   quit
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const [commandFifo, replyFifo] = process.argv.slice(2);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quill-chromium-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.QUILL_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  viewport: { width: 1280, height: 960 },
  args: [
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--autoplay-policy=no-user-gesture-required",
  ],
});
const page = context.pages()[0] || (await context.newPage());
let navigations = 0;
let questions = 0;
page.on("load", () => navigations++);
page.on("dialog", (dialog) => {
  questions++;
  dialog.accept();
});
page.on("pageerror", (error) => console.error("page error:", error.message));
page.on("console", (message) => {
  if (message.type() === "error" || message.type() === "warning")
    console.error("page:", message.text());
});

// Every load starts recording the sound the page plays.
await page.addInitScript(() => {
  window.addEventListener("DOMContentLoaded", () => {
    const poll = setInterval(() => {
      if (window.Module && Module.quill) {
        Module.quill.recording = [];
        clearInterval(poll);
      }
    }, 1);
  });
});

async function run(line) {
  const space = line.indexOf(" ");
  const verb = space < 0 ? line : line.slice(0, space);
  const rest = space < 0 ? "" : line.slice(space + 1);
  switch (verb) {
    case "open":
      await page.goto(rest);
      return "ok";
    case "reload":
      await page.reload();
      return "ok";
    case "grab": {
      const url = await page.evaluate(() =>
        window.Module && Module.quill ? Module.quill.page.toDataURL("image/png") : "",
      );
      if (!url) return "none";
      fs.writeFileSync(rest, Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
      return "ok";
    }
    case "view": {
      const url = await page.evaluate(() => {
        const canvas = document.getElementById("screen");
        return canvas && canvas.width > 0 ? canvas.toDataURL("image/png") : "";
      });
      if (!url) return "none";
      fs.writeFileSync(rest, Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
      return "ok";
    }
    case "screenshot": {
      const [download] = await Promise.all([
        page.waitForEvent("download", { timeout: 10000 }),
        page.keyboard.press("F12"),
      ]);
      await download.saveAs(rest);
      return download.suggestedFilename();
    }
    case "viewport": {
      const [width, height] = rest.split(" ").map(Number);
      await page.setViewportSize({ width: width, height: height });
      return "ok";
    }
    case "key":
      await page.keyboard.press(rest);
      return "ok";
    case "click": {
      const [x, y] = rest.split(" ").map(Number);
      // The picture's place on the canvas as the host drew it (classic: the whole canvas).
      const box = await page.evaluate(() => {
        const canvas = document.getElementById("screen");
        const r = canvas.getBoundingClientRect();
        const p = Module.quill.pictureRect;
        if (!p) return { left: r.left, top: r.top, width: r.width, height: r.height };
        const sx = r.width / canvas.width;
        const sy = r.height / canvas.height;
        return { left: r.left + p.x * sx, top: r.top + p.y * sy, width: p.width * sx,
                 height: p.height * sy };
      });
      await page.mouse.click(box.left + ((2 * x + 1) * box.width) / 1280,
                             box.top + ((2 * y + 1) * box.height) / 400);
      return "ok";
    }
    case "type":
      await page.keyboard.type(rest, { delay: 150 });
      return "ok";
    case "running": {
      const code = await page.evaluate(() =>
        window.Module && Module.quill && Module.quill.exitCode !== undefined
          ? Module.quill.exitCode
          : null,
      );
      return code === null ? "yes" : String(code);
    }
    case "navigations":
      return String(navigations);
    case "file": {
      const [from, out] = rest.split(" ");
      const bytes = await page.evaluate((name) => {
        try {
          return Array.from(FS.readFile(name));
        } catch (e) {
          return null;
        }
      }, from);
      if (bytes === null) return "none";
      fs.writeFileSync(out, Buffer.from(bytes));
      return "ok";
    }
    case "sound": {
      const samples = await page.evaluate(() => {
        const parts = Module.quill.recording || [];
        Module.quill.recording = [];
        const all = [];
        for (const part of parts) for (const v of part) all.push(v);
        return all;
      });
      fs.writeFileSync(rest, Buffer.from(new Float32Array(samples).buffer));
      return "ok";
    }
    case "close":
      await page.close({ runBeforeUnload: true });
      await new Promise((resolve) => setTimeout(resolve, 500));
      return String(questions);
    case "quit":
      return "bye";
    default:
      return "error: no command " + verb;
  }
}

for (;;) {
  const text = fs.readFileSync(commandFifo, "utf8");
  let stop = false;
  const replies = [];
  for (const line of text.split("\n")) {
    if (line === "") continue;
    let reply;
    try {
      reply = await run(line);
    } catch (error) {
      reply = "error: " + String(error.message).split("\n")[0];
    }
    replies.push(reply);
    if (reply === "bye") stop = true;
  }
  fs.writeFileSync(replyFifo, replies.join("\n") + "\n");
  if (stop) break;
}
await context.close();
fs.rmSync(profile, { recursive: true, force: true });
