// Starts the calculator: checks that the browser can run it, loads the
// module (tovalin.js fetches tovalin.wasm) and, where it cannot start, shows
// the start-up failure message in place of the form, never a blank page.
(function () {
  "use strict";

  var page = document.documentElement;

  function startupFailed(detail) {
    var form = document.getElementById("Screen");
    if (form) form.remove();
    document.getElementById("StartupFailure").hidden = false;
    if (detail) document.getElementById("StartupDetail").textContent = String(detail);
    page.setAttribute("data-tovalin", "failed");
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    startupFailed("This browser does not run WebAssembly.");
    return;
  }

  window.Module = {
    startupFailed: startupFailed,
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
