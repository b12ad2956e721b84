// The page's side of the web host, put before the program by the link: the canvas (drawn
// by the host, or scaled here when classic), the waits, Web Audio, the console box and the browser's storage.
Module.quill = (function () {
  const kPageWidth = 640;
  const kPageHeight = 200;
  const kAspectWidth = 4;
  const kAspectHeight = 3;

  // The page as the game shows it, at its own 640 x 200 (what tests read).
  const page = document.createElement("canvas");
  page.width = kPageWidth;
  page.height = kPageHeight;
  const pageContext = page.getContext("2d");
  const image = pageContext.createImageData(kPageWidth, kPageHeight);
  // The page enlarged by whole numbers, nearest neighbour; the screen takes it from there
  // with one smooth step to its own size, so each pixel keeps a sharp edge.
  const step = document.createElement("canvas");
  const stepContext = step.getContext("2d");
  let screen = null;
  let screenContext = null;
  let shown = false;
  // The host draws the canvas at the viewport's size (not classic): its pointer, for the
  // redraw when the viewport changes.
  let drawingHost = null;
  let windowImage = null;

  let waiter = null;
  let audio = null;
  let storePath = null;

  function screenCanvas() {
    if (screen === null) {
      screen = document.getElementById("screen");
      screenContext = screen.getContext("2d");
    }
    return screen;
  }

  // The largest 4:3 box inside the viewport, in device pixels, and the whole-number
  // enlargement below it on each axis.
  function geometry() {
    const ratio = window.devicePixelRatio || 1;
    const viewWidth = Math.max(1, Math.floor(window.innerWidth * ratio));
    const viewHeight = Math.max(1, Math.floor(window.innerHeight * ratio));
    let width = viewWidth;
    let height = viewHeight;
    if (width * kAspectHeight > height * kAspectWidth) {
      width = Math.floor((height * kAspectWidth) / kAspectHeight);
    } else {
      height = Math.floor((width * kAspectHeight) / kAspectWidth);
    }
    return {
      ratio: ratio,
      width: width,
      height: height,
      scaleX: Math.max(1, Math.floor(width / kPageWidth)),
      scaleY: Math.max(1, Math.floor(height / kPageHeight)),
    };
  }

  // Draws page rows firstRow .. firstRow + rowCount - 1 on the screen (all of them when
  // the screen's size changed). Only their band is drawn: a cursor's blink costs its rows.
  function draw(firstRow, rowCount) {
    const canvas = screenCanvas();
    if (!shown || drawingHost !== null) return;
    const g = geometry();
    let whole = firstRow === undefined;
    if (canvas.width !== g.width || canvas.height !== g.height) {
      canvas.width = g.width;
      canvas.height = g.height;
      canvas.style.width = g.width / g.ratio + "px";
      canvas.style.height = g.height / g.ratio + "px";
      whole = true;
    }
    if (step.width !== kPageWidth * g.scaleX || step.height !== kPageHeight * g.scaleY) {
      step.width = kPageWidth * g.scaleX;
      step.height = kPageHeight * g.scaleY;
      whole = true;
    }
    if (whole) {
      firstRow = 0;
      rowCount = kPageHeight;
    }
    stepContext.imageSmoothingEnabled = false;
    stepContext.drawImage(page, 0, firstRow, kPageWidth, rowCount,
                          0, firstRow * g.scaleY, step.width, rowCount * g.scaleY);
    screenContext.imageSmoothingEnabled = true;
    screenContext.imageSmoothingQuality = "medium";
    if (whole) {
      screenContext.drawImage(step, 0, 0, canvas.width, canvas.height);
      return;
    }
    // The smooth step reads a row beyond the band on each side: the band is drawn from a
    // row more each way and kept to its own screen rows and one more each way.
    const perRow = canvas.height / kPageHeight;
    const from = Math.max(0, firstRow - 2);
    const to = Math.min(kPageHeight, firstRow + rowCount + 2);
    const clipFrom = Math.max(0, Math.floor(firstRow * perRow) - 1);
    const clipTo = Math.min(canvas.height, Math.ceil((firstRow + rowCount) * perRow) + 1);
    screenContext.save();
    screenContext.beginPath();
    screenContext.rect(0, clipFrom, canvas.width, clipTo - clipFrom);
    screenContext.clip();
    screenContext.drawImage(step, 0, from * g.scaleY, step.width, (to - from) * g.scaleY,
                            0, from * perRow, canvas.width, (to - from) * perRow);
    screenContext.restore();
  }

  window.addEventListener("resize", function () {
    if (drawingHost !== null) {
      Module["_quill_viewport_resized"](drawingHost);
    } else {
      draw();
    }
  });

  function viewportSize() {
    const ratio = window.devicePixelRatio || 1;
    return {
      ratio: ratio,
      width: Math.max(1, Math.floor(window.innerWidth * ratio)),
      height: Math.max(1, Math.floor(window.innerHeight * ratio)),
    };
  }

  return {
    page: page,

    showRows: function (rgba, firstRow, rowCount) {
      const bytes = rowCount * kPageWidth * 4;
      image.data.set(HEAPU8.subarray(rgba, rgba + bytes), firstRow * kPageWidth * 4);
      pageContext.putImageData(image, 0, 0, 0, firstRow, kPageWidth, rowCount);
      draw(firstRow, rowCount);
    },

    useHostDrawing: function (host) {
      drawingHost = host;
    },

    viewportSize: viewportSize,

    // Rows of the canvas as the host drew them (bytes R, G, B, A); the canvas takes the
    // size the host drew at.
    showWindowRows: function (rgba, width, height, firstRow, rowCount) {
      const canvas = screenCanvas();
      const ratio = window.devicePixelRatio || 1;
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        windowImage = null;
      }
      // Drawn larger than a small viewport: shrunk into it, its shape kept.
      const fit = Math.min(1, (window.innerWidth * ratio) / width,
                           (window.innerHeight * ratio) / height);
      canvas.style.width = (width * fit) / ratio + "px";
      canvas.style.height = (height * fit) / ratio + "px";
      if (windowImage === null) windowImage = screenContext.createImageData(width, height);
      const start = firstRow * width * 4;
      const bytes = rowCount * width * 4;
      windowImage.data.set(HEAPU8.subarray(rgba, rgba + bytes), start);
      screenContext.putImageData(windowImage, 0, 0, 0, firstRow, width, rowCount);
    },

    // The canvas as shown, downloaded as a PNG.
    downloadScreenshot: function () {
      const canvas = screenCanvas();
      // Local time, as the window names its screenshots.
      const now = new Date();
      const two = function (n) {
        return String(n).padStart(2, "0");
      };
      const stamp = now.getFullYear() + two(now.getMonth() + 1) + two(now.getDate()) + "-" +
                    two(now.getHours()) + two(now.getMinutes()) + two(now.getSeconds());
      canvas.toBlob(function (blob) {
        if (blob === null) return;
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = "screenshot-" + stamp + ".png";
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () {
          URL.revokeObjectURL(link.href);
        }, 1000);
      }, "image/png");
    },

    showCanvas: function (visible) {
      shown = Boolean(visible);
      screenCanvas().style.visibility = shown ? "visible" : "hidden";
      draw();
    },

    toggleFullScreen: function () {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen();
      }
    },

    // Resolves after timeoutMs (never when negative) or at the next wake.
    waitForEvent: function (timeoutMs) {
      return new Promise(function (resolve) {
        let timer = null;
        const done = function () {
          if (timer !== null) clearTimeout(timer);
          waiter = null;
          resolve();
        };
        waiter = done;
        if (timeoutMs >= 0) timer = setTimeout(done, timeoutMs);
      });
    },

    wake: function () {
      if (waiter !== null) waiter();
    },

    // Starts Web Audio (from a key or click handler, as browsers require); its sample rate,
    // or 0 without Web Audio. `recording`, when a test sets it to an array, collects every
    // buffer played.
    recording: null,
    startSound: function (host, buffer, frames) {
      if (audio !== null) return audio.sampleRate;
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return 0;
      try {
        audio = new Context({ sampleRate: 48000 });
      } catch (e) {
        try {
          audio = new Context();
        } catch (e2) {
          return 0;
        }
      }
      const node = audio.createScriptProcessor(frames, 0, 1);
      node.onaudioprocess = function (event) {
        const out = event.outputBuffer.getChannelData(0);
        const count = Math.min(out.length, frames);
        Module["_quill_render_sound"](host, buffer, count);
        out.set(HEAPF32.subarray(buffer >> 2, (buffer >> 2) + count));
        if (Module.quill.recording !== null) Module.quill.recording.push(out.slice(0, count));
      };
      node.connect(audio.destination);
      audio.resume();
      return audio.sampleRate;
    },

    writeConsole: function (text) {
      const box = document.getElementById("console");
      box.textContent += text;
      box.hidden = false;
    },

    clearConsole: function () {
      const box = document.getElementById("console");
      box.textContent = "";
      box.hidden = true;
    },

    programEnded: function (exitCode) {
      const note = document.getElementById("ended");
      note.textContent =
        "The game has ended" + (exitCode !== 0 ? " (code " + exitCode + ")" : "") +
        ". Reload the page to play again.";
      note.hidden = false;
      if (audio !== null) audio.close();
      Module.quill.exitCode = exitCode;
    },

    loadStore: function (path) {
      storePath = path;
      FS.mkdir(path);
      FS.mount(IDBFS, {}, path);
      return new Promise(function (resolve) {
        FS.syncfs(true, function (error) {
          if (error) console.warn("the browser's storage could not be read", error);
          resolve();
        });
      });
    },

    saveStore: function () {
      if (storePath === null) return Promise.resolve();
      return new Promise(function (resolve) {
        FS.syncfs(false, function (error) {
          if (error) console.warn("the browser's storage could not be written", error);
          Module.quill.saves = (Module.quill.saves || 0) + 1;
          resolve();
        });
      });
    },
  };
})();
