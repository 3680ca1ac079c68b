#!/usr/bin/env python3
"""Which folder of src/ may include which: the core (tally, controls, pickers,
accessories, form) includes the standard library and the core folders below
it, never a toolkit or a front end; a front end includes the core and its own
toolkit, never another front end. Names every #include that breaks the rule.

    include_rules.py ROOT

A core folder with no sources fails too: a folder moved or renamed must move
the rule with it, or the rule would hold over nothing.
"""

import os
import re
import sys

# The C++20 standard library and its C headers. A header missing here is
# refused in the core until someone adds it on purpose.
STANDARD = set(
    """
    algorithm any array atomic barrier bit bitset charconv chrono compare complex
    concepts condition_variable coroutine deque exception execution expected
    filesystem format forward_list fstream functional future initializer_list
    iomanip ios iosfwd iostream istream iterator latch limits list locale map
    memory memory_resource mutex new numbers numeric optional ostream queue random
    ranges ratio regex scoped_allocator semaphore set shared_mutex source_location
    span sstream stack stdexcept stop_token streambuf string string_view
    syncstream system_error thread tuple type_traits typeindex typeinfo
    unordered_map unordered_set utility valarray variant vector version
    cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp
    csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
    cwctype
    """.split()
)

# Each core folder and the core folders it may include besides itself, in
# the one direction the dependencies point.
CORE = {
    "tally": set(),
    "controls": set(),
    "pickers": {"controls", "tally"},
    "accessories": {"controls", "tally"},
    "form": {"accessories", "pickers", "controls", "tally"},
}
FRONTENDS = ("qt", "win32", "web")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def top_folder(name):
    """The src/ folder a quoted include names: 'tally', 'frontends/qt'."""
    parts = name.split("/")
    if parts[0] == "frontends" and len(parts) > 2:
        return "frontends/" + parts[1]
    return parts[0] if len(parts) > 1 else None


def fault(folder, kind, name):
    """Why `folder` may not include `name`, or None where it may."""
    target = top_folder(name) if kind == '"' else None
    if kind == '"' and target is None:
        return None  # beside the including file, in its own folder
    if folder in CORE:
        if kind == "<":
            return None if name in STANDARD else "the core includes only the standard library"
        if target == folder or target in CORE[folder]:
            return None
        if target in CORE:
            return "%s may include only %s" % (folder, ", ".join(sorted(CORE[folder])) or "itself")
        return "the core includes no front end"
    # A front end: the core, its own folder and its toolkit, nothing of the others.
    if target and target.startswith("frontends/") and target != folder:
        return "a front end includes no other front end"
    return None


def folder_of(relative):
    parts = relative.split(os.sep)
    if parts[0] in CORE:
        return parts[0]
    if parts[0] == "frontends" and len(parts) > 2 and parts[1] in FRONTENDS:
        return "frontends/" + parts[1]
    return None


def check(root):
    src = os.path.join(root, "src")
    faults = []
    seen = {folder: 0 for folder in CORE}
    for directory, _, files in os.walk(src):
        for file in sorted(files):
            if not file.endswith((".h", ".cpp")):
                continue
            path = os.path.join(directory, file)
            relative = os.path.relpath(path, src)
            folder = folder_of(relative)
            if folder is None:
                continue
            if folder in seen:
                seen[folder] += 1
            with open(path, encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    why = fault(folder, match.group(1), match.group(2))
                    if why:
                        faults.append("src/%s:%d: %s: %s" % (relative, number, match.group(2), why))
    for folder, count in seen.items():
        if count == 0:
            faults.append("src/%s: no sources: the rule holds over nothing" % folder)
    return faults


def main():
    faults = check(sys.argv[1])
    for line in faults:
        print(line)
    if faults:
        sys.exit(1)
    print("every include in src/ follows its folder's rule")


if __name__ == "__main__":
    main()
