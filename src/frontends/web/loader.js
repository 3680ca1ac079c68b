// Starts the calculator. It runs in the page's head, before the form is
// parsed: it asks for the module (tovalin.js and tovalin.wasm) at once, the
// page shows the form, and the module takes it over once the form is
// painted, so that nothing of the module's start holds back the first frame. Until then this
// records what the user does on the form, to hand it to the module in order.
// Where the calculator cannot start, it shows the start-up failure message in
// place of the form, never a blank page nor a page left waiting: whatever is
// thrown or rejected before the form is ready, and a module that is not
// ready in time, end there too.
(function () {
  "use strict";

  var page = document.documentElement;
  // Long enough for a slow phone's link to bring the module.
  var TIME_LIMIT_MS = 20000;
  // How long after the form is ready an error from before it is still heard.
  var REPORTS_LATE_MS = 500;
  // How long a frame may take to reach the screen, where the browser does
  // not say.
  var PRESENTED_MS = 100;
  var settled = false;
  var timer = 0;
  var recorded = [];

  function whenParsed(then) {
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", then);
    else then();
  }

  function isControl(element) {
    return element && element.id && element.parentElement && element.parentElement.id === "Form1";
  }

  // A pick (`change`) or a click, with its target, in the order done. The
  // credit link is left to open by itself, as a link does.
  function record(event) {
    if (isControl(event.target) && event.target.tagName !== "A")
      recorded.push({ type: event.type, target: event.target });
  }

  function picked(list) {
    for (var i = 0; i < recorded.length; ++i) {
      if (recorded[i].type === "change" && recorded[i].target === list) return true;
    }
    return false;
  }

  // A one-row <select> with no item marked selected shows its first item; a
  // list of the form that selects none shows nothing. Each list is blanked
  // once, as soon as the parser has gone past it: an observer hears of it
  // before the page's style is worked out, when the write costs nothing. A
  // write after that makes the browser work the style out afresh, which
  // cost the first frame more than anything else here.
  var form = null;
  var blankedUpTo = 0;
  function blankLists() {
    form = form || document.getElementById("Form1");
    if (!form) return;
    // The parser adds the form's controls at its end only.
    var controls = form.children;
    var whole = document.readyState === "loading" ? controls.length - 1 : controls.length;
    for (; blankedUpTo < whole; ++blankedUpTo) {
      var control = controls[blankedUpTo];
      if (control.tagName === "SELECT" && !picked(control) && !control.querySelector("option[selected]"))
        control.selectedIndex = -1;
    }
  }
  var parsed = new MutationObserver(blankLists);

  function settle() {
    settled = true;
    clearTimeout(timer);
    document.removeEventListener("change", record, true);
    document.removeEventListener("click", record, true);
    window.removeEventListener("error", onError);
    window.removeEventListener("unhandledrejection", onRejection);
  }

  function startupFailed(detail) {
    // The first cause is the one worth showing; what follows from it is not.
    if (settled) return;
    settle();
    whenParsed(function () {
      var form = document.getElementById("Screen");
      if (form) form.remove();
      document.getElementById("StartupFailure").hidden = false;
      // Opened from disk, the site's page may not fetch its module in most
      // browsers, and a reload never changes that: it says what works
      // instead. The one-file page fetches nothing, and a browser without
      // WebAssembly runs neither.
      var fromDisk = location.protocol === "file:" && typeof WebAssembly === "object" &&
        !document.querySelector("script[data-module-follows]");
      if (fromDisk) {
        document.getElementById("CannotStart").hidden = true;
        document.getElementById("FromDisk").hidden = false;
      }
      if (detail) document.getElementById("StartupDetail").textContent = String(detail);
      page.setAttribute("data-tovalin", "failed");
    });
  }

  function describe(what) {
    if (what && what.message) return (what.name ? what.name + ": " : "") + what.message;
    return String(what);
  }

  function onError(event) {
    startupFailed(describe(event.error || event.message));
  }

  function onRejection(event) {
    startupFailed("Unhandled rejection: " + describe(event.reason));
  }

  window.addEventListener("error", onError);
  window.addEventListener("unhandledrejection", onRejection);
  timer = setTimeout(function () {
    startupFailed("The calculator was not ready after " + TIME_LIMIT_MS / 1000 + " seconds.");
  }, TIME_LIMIT_MS);

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    startupFailed("This browser does not run WebAssembly.");
    return;
  }

  document.addEventListener("change", record, true);
  document.addEventListener("click", record, true);
  parsed.observe(document, { childList: true, subtree: true });

  // What waits for the form's first frame; null once it is painted.
  var waitingForFrame = [];
  function shown() {
    var waiting = waitingForFrame;
    waitingForFrame = null;
    waiting.forEach(function (then) {
      then();
    });
  }
  // A frame is on the screen a while after the page's part of it is done
  // (40-60 ms in headless Chromium): a request made before would, over a
  // slow link, count as holding back the page's largest paint. Where the
  // browser reports its largest contentful paint, a report for this frame or
  // a later one is the sign; else, and where this frame paints nothing
  // larger than an earlier one did, 100 ms. (Not a count of frames: WebKit
  // runs a window's frames seldom while it is not in front.)
  function whenPresented(frameTime, then) {
    var done = false;
    var observer = null;
    function go() {
      if (done) return;
      done = true;
      if (observer) observer.disconnect();
      then();
    }
    var types = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes;
    if (types && types.indexOf("largest-contentful-paint") >= 0) {
      observer = new PerformanceObserver(function (list) {
        list.getEntries().forEach(function (entry) {
          if (entry.startTime >= frameTime) go();
        });
      });
      observer.observe({ type: "largest-contentful-paint", buffered: true });
    }
    setTimeout(go, PRESENTED_MS);
  }
  whenParsed(function () {
    parsed.disconnect();
    blankLists();
    // A hidden page paints no frames and has none to wait for.
    if (document.hidden) return shown();
    requestAnimationFrame(function (frameTime) {
      whenPresented(frameTime, shown);
    });
  });
  function whenShown(then) {
    if (waitingForFrame) waitingForFrame.push(then);
    else then();
  }

  // The module's start is a few pieces of work, each as long as the rest of
  // the page's own: run in one task, a phone's slower processor takes input
  // only once all are done. Each piece runs in a task of its own, between
  // which the browser can take a tap and paint; what is done meanwhile is
  // still recorded, until the module takes it.
  function nextTask(then) {
    var channel = new MessageChannel();
    channel.port1.onmessage = function () {
      then();
    };
    channel.port2.postMessage(0);
  }

  // What waits for the calculator to have started.
  var whenStarted = [];
  window.Module = {
    startupFailed: startupFailed,
    // The module's own start, once the form is painted: a step at a time,
    // each in a task of its own, until a step says it was the last.
    whenShown: function (start) {
      whenShown(function () {
        nextTask(function step() {
          if (start() === false) nextTask(step);
        });
      });
    },
    // What the user has done so far, still recorded.
    recorded: function () {
      return recorded.slice();
    },
    // What the user did before the module was ready; from here on the
    // module's own listeners hear it.
    takeRecorded: function () {
      document.removeEventListener("change", record, true);
      document.removeEventListener("click", record, true);
      var taken = recorded;
      recorded = [];
      return taken;
    },
    // The form is ready: from here on its errors go to its own error box.
    // A promise rejected before may be reported a little later, in a task of
    // its own (Chromium's can come after a timer of 0 ms): it is heard still.
    started: function () {
      clearTimeout(timer);
      setTimeout(settle, REPORTS_LATE_MS);
      whenStarted.forEach(function (then) {
        then();
      });
    },
    // The module could not be fetched, compiled or started.
    onAbort: function (what) {
      startupFailed(what);
    }
  };
  // A page brought back from the back/forward cache keeps its module and so
  // its picks; WebKit resets the fields of such a page all the same (they
  // are autocomplete="off"), and the form would show what the calculator no
  // longer holds. Where any field shows other than it did on leaving, the
  // page starts afresh, as after a reload. This keeps the cache for every
  // engine that restores the fields as they were; an `unload` listener
  // would keep the page out of it, but in every engine, and Chromium is
  // retiring that event.
  function fieldStates() {
    var fields = document.querySelectorAll("#Form1 > :is(select, input, textarea)");
    return Array.prototype.map.call(fields, function (field) {
      return [field.checked, field.selectedIndex, field.value].join("\u0000");
    });
  }
  var leftWith = null;
  window.addEventListener("pagehide", function () {
    leftWith = fieldStates().join("\u0001");
  });
  // WebKit resets the fields after this event, in a task of its own whose
  // turn against a timer's is not fixed: the fields are looked at after a
  // timer, after the tasks queued so far, and after the next two frames.
  window.addEventListener("pageshow", function (event) {
    if (!event.persisted || leftWith === null) return;
    var expected = leftWith;
    leftWith = null;
    function look() {
      if (expected !== null && fieldStates().join("\u0001") !== expected) {
        expected = null;
        page.setAttribute("data-tovalin", "loading");
        location.reload();
      }
    }
    setTimeout(look, 0);
    var channel = new MessageChannel();
    channel.port1.onmessage = look;
    channel.port2.postMessage(0);
    requestAnimationFrame(function () {
      requestAnimationFrame(look);
    });
  });

  // The one-file build (tovalin-<version>.html) carries the module in a script at the
  // end of the page, which starts by itself: there is nothing to fetch.
  if (document.currentScript && document.currentScript.hasAttribute("data-module-follows")) return;

  // The module's bytes are asked for at once, as the page is parsed: over a
  // phone's link each request waits half a second before its first byte,
  // and asked for only once the form is painted, the module came that much
  // later. The form's own bytes come first all the same (the page is small
  // and its request was answered first), and so nothing shows later. What
  // runs the module waits for the form's frame: the WebAssembly is compiled
  // from the bytes fetched so far, on the browser's own threads as the rest
  // arrives, and the script runs, once the frame is painted. A server that
  // does not send it as application/wasm costs a second fetch, compiled when
  // complete.
  function fetchModule() {
    return fetch("tovalin.wasm", { credentials: "same-origin" });
  }
  function compileWhole(response) {
    return response.arrayBuffer().then(function (bytes) {
      return WebAssembly.compile(bytes);
    });
  }
  var fetched = fetchModule();
  // Rejected before the form is shown, it is taken up there.
  fetched.catch(function () {});
  var preload = document.createElement("link");
  preload.rel = "preload";
  preload.as = "script";
  preload.href = "tovalin.js";
  document.head.appendChild(preload);
  var compiled = new Promise(whenShown).then(function () {
    return WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(fetched).catch(function () {
          return fetchModule().then(compileWhole);
        })
      : fetched.then(compileWhole);
  });
  compiled.catch(function (error) {
    startupFailed("tovalin.wasm could not be loaded: " + describe(error));
  });
  window.Module.instantiateWasm = function (imports, receiveInstance) {
    compiled
      .then(function (module) {
        // Not in the task that ran tovalin.js: each is long enough alone.
        return new Promise(nextTask)
          .then(function () {
            return WebAssembly.instantiate(module, imports);
          })
          .then(function (instance) {
            // Its registrations and main() in a task of their own too.
            return new Promise(nextTask).then(function () {
              receiveInstance(instance, module);
            });
          });
      })
      .catch(function (error) {
        startupFailed("tovalin.wasm could not be started: " + describe(error));
      });
    return {};
  };

  // Run once the form is painted, beside the WebAssembly.
  whenShown(function () {
    var script = document.createElement("script");
    script.src = "tovalin.js";
    script.onerror = function () {
      startupFailed("tovalin.js did not load.");
    };
    document.head.appendChild(script);
  });

  // Use with no network: the service worker keeps this build once the page
  // has loaded and the calculator has started. Sooner, it would fetch the
  // module a second time, and the icons, while the page's own fetch of the
  // module is under way: the page loads before that fetch is done, as it
  // starts only after the first frame. Only a page served over http(s) can
  // have one; without it the page still works.
  if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
    var waitingFor = 2;
    var registerWorker = function () {
      if (--waitingFor === 0) navigator.serviceWorker.register("sw.js").catch(function () {});
    };
    window.addEventListener("load", registerWorker);
    whenStarted.push(registerWorker);
  }
})();
