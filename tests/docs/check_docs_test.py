#!/usr/bin/env python3
"""The docs check must find each kind of fault in a small fixture, name the
line, and pass what is right, so that it cannot pass by checking nothing."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_docs import Checker  # noqa: E402

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixture")

EXPECTED = {
    "README.md:9: make release: no such target in the Makefile",
    "README.md:11: scripts/absent: no such file or folder",
    "README.md:15: make nosuch: no such target in the Makefile",
    "README.md:18: link docs/missing.md: no such file",
    "README.md:18: link docs/guide.md#nowhere: no heading or anchor #nowhere in docs/guide.md",
    "README.md:20: bench/gone.sh: no such file or folder",
    "README.md:21: link docs/absent.png: no such file",
}

found = set(Checker(FIXTURE).run())
missed = EXPECTED - found
extra = found - EXPECTED
for fault in sorted(missed):
    print("not reported: " + fault)
for fault in sorted(extra):
    print("reported, but right: " + fault)
if missed or extra:
    sys.exit(1)
print("the docs check reports each of the fixture's %d faults and nothing else" % len(EXPECTED))
