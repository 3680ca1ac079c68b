#!/usr/bin/env bash
# What a phone user waits for: the published page, its markup with the
# scripts taken out and the site with a module that only says ready (the
# module floor), loaded in turn RUNS rounds (default 5, 5 at least) in
# headless Chromium slowed as DevTools slows it: the processor by the host's
# Lighthouse benchmarkIndex over a low-tier phone's 264 (at least 4 times),
# Lighthouse's applied slow 4G, a phone's screen; first visits, served
# gzipped from the loopback. Prints first paint, largest paint and ready for
# each, their ratios against the goals, the multiplier and the module's
# gzipped size. A benchmark, not a test: `make test` does not run it. Run it
# on a quiet machine.
#
#   bench/web-phone.sh [RUNS]    after `make web`; WEB_DIR=build-web by default
#
# PHONE_SLOWDOWN=X slows the processor X times instead of calibrating. The
# Lighthouse benchmark's script finds the build and its pinned Lighthouse.
exec "$(dirname "$0")/web-lighthouse.sh" --applied "$@"
