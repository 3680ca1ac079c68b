// Starts the calculator: checks that the browser can run it, loads the
// module (tovalin.js fetches tovalin.wasm) and, where it cannot start, shows
// the start-up failure message in place of the form, never a blank page nor
// a page left loading: whatever is thrown or rejected before the form is
// ready, and a module that is not ready in time, ends there too.
(function () {
  "use strict";

  var page = document.documentElement;
  // Long enough for a slow phone's link to bring the module.
  var TIME_LIMIT_MS = 20000;
  var settled = false;
  var timer = 0;

  function settle() {
    settled = true;
    clearTimeout(timer);
    window.removeEventListener("error", onError);
    window.removeEventListener("unhandledrejection", onRejection);
  }

  function startupFailed(detail) {
    // The first cause is the one worth showing; what follows from it is not.
    if (settled) return;
    settle();
    var form = document.getElementById("Screen");
    if (form) form.remove();
    document.getElementById("StartupFailure").hidden = false;
    if (detail) document.getElementById("StartupDetail").textContent = String(detail);
    page.setAttribute("data-tovalin", "failed");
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

  window.Module = {
    startupFailed: startupFailed,
    // The form is ready: from here on its errors go to its own error box.
    started: function () {
      settle();
    },
    // The module could not be fetched, compiled or started.
    onAbort: function (what) {
      startupFailed(what);
    }
  };
  // The one-file build (tovalin.html) carries the module in the page's next
  // script, which starts by itself: there is nothing to fetch.
  if (document.currentScript && document.currentScript.hasAttribute("data-module-follows")) return;

  var script = document.createElement("script");
  script.src = "tovalin.js";
  script.onerror = function () {
    startupFailed("tovalin.js did not load.");
  };
  document.body.appendChild(script);

  // Use with no network: the service worker keeps this build once the page
  // has loaded (not sooner, or the module downloads twice at once). Only a
  // page served over http(s) can have one; without it the page still works.
  if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function () {});
    });
  }
})();
