#!/usr/bin/env python3
"""The include rule must name each kind of break in a small tree made here,
and pass what is allowed, so that it cannot pass by checking nothing."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from include_rules import check  # noqa: E402

# Each file of the tree and its includes; every core folder has a source.
TREE = {
    "tally/power.h": ["<cstdint>", "<QString>"],
    "controls/list.h": ["<vector>", '"tally/power.h"'],
    "pickers/catalogue/cpu.cpp": ['"pickers/row.h"', '"controls/list.h"', '"form/form.h"'],
    "pickers/row.h": ["<string>"],
    "accessories/row.cpp": ['"tally/power.h"', "<windows.h>"],
    "form/form.cpp": ['"pickers/row.h"', '"form/form.h"', '"beside.h"', '"frontends/qt/main_window.h"'],
    "form/form.h": ["<emscripten/val.h>"],
    "frontends/qt/main_window.cpp": ["<QWidget>", '"form/form.h"', '"frontends/qt/memo.h"'],
    "frontends/web/main.cpp": ["<emscripten/bind.h>", '"frontends/win32/text.h"'],
}

EXPECTED = {
    "src/tally/power.h:2: QString: the core includes only the standard library",
    "src/controls/list.h:2: tally/power.h: controls may include only itself",
    "src/pickers/catalogue/cpu.cpp:3: form/form.h: pickers may include only controls, tally",
    "src/accessories/row.cpp:2: windows.h: the core includes only the standard library",
    "src/form/form.cpp:4: frontends/qt/main_window.h: the core includes no front end",
    "src/form/form.h:1: emscripten/val.h: the core includes only the standard library",
    "src/frontends/web/main.cpp:2: frontends/win32/text.h: a front end includes no other front end",
}

with tempfile.TemporaryDirectory() as root:
    for name, includes in TREE.items():
        path = os.path.join(root, "src", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as file:
            for include in includes:
                file.write("#include %s\n" % include)
    found = set(check(root))
    # A core folder that is gone must fail, not pass over nothing.
    os.remove(os.path.join(root, "src", "tally", "power.h"))
    empty = check(root)

missed = EXPECTED - found
extra = found - EXPECTED
for line in sorted(missed):
    print("not reported: " + line)
for line in sorted(extra):
    print("reported, but allowed: " + line)
if "src/tally: no sources: the rule holds over nothing" not in empty:
    print("an empty core folder was not reported")
    missed.add("empty")
if missed or extra:
    sys.exit(1)
print("the include rule reports each of the tree's %d breaks and nothing else" % len(EXPECTED))
