#!/usr/bin/env python3
"""Runs clang-tidy with the repository's .clang-tidy on every source file of
src/ that a build's compile database holds, in parallel, and fails on any
finding. Each finding is printed once, however many files include its header.

A file found clean is not checked again while nothing it is made of changes:
its compile command, the file and every header its last compile read (the
compiler's dependency file beside its object), .clang-tidy and clang-tidy
itself. So a run after a small change checks only what the change reaches.

    tests/style/clang_tidy.py CLANG_TIDY SOURCE_DIR BUILD_DIR [--under FOLDER] [--cross] [--jobs N]

--under: only the files under FOLDER of the tree (src by default): a cross
build's own front end, say, where the Linux build checks the rest.
--cross: the database is a cross compiler's (MinGW-w64, Emscripten). clang
cannot find that compiler's headers by itself, so its target and its list of
include folders are asked of the compiler and handed to clang-tidy, and
clang-tidy reads a copy of the database without the compiler's own settings
that clang does not know (Emscripten's -sNAME=value).
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys

DIAGNOSTIC = re.compile(r"^(\S.*?):\d+:\d+: (warning|error): ")


def cross_arguments(compiler):
    """--target and -isystem arguments that make clang see what COMPILER sees."""
    machine = subprocess.run([compiler, "-dumpmachine"], capture_output=True, text=True, check=True)
    listing = subprocess.run([compiler, "-E", "-x", "c++", "-", "-v"], input="", capture_output=True,
                             text=True, check=True).stderr.splitlines()
    start = listing.index("#include <...> search starts here:") + 1
    end = listing.index("End of search list.")
    # clang-tidy keeps its own built-in headers (intrinsics, stddef.h): GCC's
    # would not parse with it, another clang's might not.
    builtin = re.compile(r"/lib/(gcc/[^/]+/[^/]+/include(-fixed)?|clang/[^/]+/include)$")
    folders = [line.strip() for line in listing[start:end] if not builtin.search(line.strip())]
    target = machine.stdout.strip()
    arguments = ["--target=" + target]
    for folder in folders:
        arguments.append("-isystem" + os.path.normpath(folder))
    return arguments


# Emscripten's own settings (-sNAME=value), which clang takes for unknown
# arguments and then stops.
EMSCRIPTEN_SETTING = re.compile(r"^-s[A-Z][A-Z0-9_]*(=.*)?$")


def clang_database(entries, folder):
    """A copy of ENTRIES in FOLDER without what only the cross compiler reads,
    for clang-tidy's -p; the folder it is in."""
    os.makedirs(folder, exist_ok=True)
    copied = []
    for entry in entries:
        words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        kept = {key: value for key, value in entry.items() if key != "command"}
        kept["arguments"] = [word for word in words if not EMSCRIPTEN_SETTING.match(word)]
        copied.append(kept)
    path = os.path.join(folder, "compile_commands.json")
    text = json.dumps(copied, indent=1)
    # Left as it is when nothing changed, so that its time says when it did.
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return folder
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return folder


def compiler_of(entry):
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    # A launcher may come first (env NODE_PATH=... em++).
    for word in words:
        if word != "env" and "=" not in word:
            return word
    raise ValueError("no compiler in " + entry["file"])


class CleanFiles:
    """The files found clean before, each under the digest of all it is made of."""

    def __init__(self, folder, salt):
        self.folder = folder
        self.salt = salt
        self.digests = {}
        self.used = set()
        os.makedirs(folder, exist_ok=True)

    def digest_of_file(self, path):
        if path not in self.digests:
            try:
                with open(path, "rb") as f:
                    self.digests[path] = hashlib.sha256(f.read()).hexdigest()
            except OSError:
                self.digests[path] = "missing"
        return self.digests[path]

    @staticmethod
    def depfile(entry):
        """The dependency file the compiler writes beside ENTRY's object."""
        words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        if "-o" not in words:
            return None
        return os.path.join(entry["directory"], words[words.index("-o") + 1] + ".d")

    def key(self, entry):
        """The digest of ENTRY's file and all it is made of, or None when its
        compiler left no dependency file to say what that is."""
        words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        depfile = self.depfile(entry)
        if depfile is None:
            return None
        try:
            with open(depfile, encoding="utf-8") as f:
                made_of = f.read().replace("\\\n", " ").split()[1:]
        except OSError:
            return None
        whole = hashlib.sha256(self.salt.encode())
        whole.update(json.dumps(words).encode())
        for path in [entry["file"], *made_of]:
            path = os.path.join(entry["directory"], path)
            whole.update(f"{path} {self.digest_of_file(path)}\n".encode())
        return whole.hexdigest()

    def known(self, key):
        self.used.add(key)
        return key is not None and os.path.exists(os.path.join(self.folder, key))

    def remember(self, key):
        if key is not None:
            open(os.path.join(self.folder, key), "w").close()

    def forget_the_rest(self):
        """Drops what no file of this run is made of any more."""
        for name in os.listdir(self.folder):
            if name not in self.used:
                os.remove(os.path.join(self.folder, name))


def findings_of(output):
    """{first line: whole diagnostic} for each warning or error in OUTPUT."""
    found = {}
    current = None
    for line in output.splitlines():
        if DIAGNOSTIC.match(line):
            current = line
            found.setdefault(current, [line])
        elif current is not None and len(found[current]) < 6 and not line.endswith(" generated."):
            found[current].append(line)
    return {key: "\n".join(lines) for key, lines in found.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("clang_tidy")
    parser.add_argument("source_dir")
    parser.add_argument("build_dir")
    parser.add_argument("--under", default="src")
    parser.add_argument("--cross", action="store_true")
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    args = parser.parse_args()

    if shutil.which(args.clang_tidy) is None:
        print(f"{args.clang_tidy} is not installed (scripts/install-deps test)")
        return 1
    source = os.path.realpath(args.source_dir)
    src = os.path.join(source, "src") + os.sep
    under = os.path.join(source, args.under) + os.sep
    database = os.path.join(args.build_dir, "compile_commands.json")
    if not os.path.exists(database):
        print(f"{database} is missing: configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON")
        return 1
    with open(database, encoding="utf-8") as f:
        entries = json.load(f)
    by_path = {os.path.realpath(os.path.join(e["directory"], e["file"])): e for e in entries}
    files = sorted(path for path in by_path if path.startswith(under))
    if not files:
        print(f"no file of {under} in {database}")
        return 1

    extra = ["-Wno-unknown-warning-option"]  # GCC's own warning options in the database
    database_dir = args.build_dir
    if args.cross:
        compilers = {compiler_of(e) for e in entries}
        if len(compilers) != 1:
            print("more than one compiler in the database: " + ", ".join(sorted(compilers)))
            return 1
        extra += cross_arguments(compilers.pop())
        database_dir = clang_database(entries, os.path.join(args.build_dir, "clang-tidy-database"))
    command = [args.clang_tidy, "-p", database_dir, "--quiet",
               "--header-filter=^" + re.escape(src), *("--extra-arg=" + a for a in extra)]

    version = subprocess.run([args.clang_tidy, "--version"], capture_output=True, text=True).stdout
    with open(os.path.join(source, ".clang-tidy"), encoding="utf-8") as f:
        salt = "\n".join([version, f.read(), *command])
    clean = CleanFiles(os.path.join(args.build_dir, "clang-tidy-clean"), salt)

    # The files that include the most start first (the Qt window's take
    # longest), so that the last to finish does not start last.
    def weight(path):
        depfile = clean.depfile(by_path[path])
        try:
            return os.path.getsize(depfile)
        except (OSError, TypeError):
            return os.path.getsize(path)

    files.sort(key=weight, reverse=True)

    def tidy(path):
        key = clean.key(by_path[path])
        if clean.known(key):
            return path, 0, ""
        run = subprocess.run([*command, path], capture_output=True, text=True)
        output = run.stdout + run.stderr
        if run.returncode == 0 and not findings_of(output):
            clean.remember(key)
        return path, run.returncode, output

    findings = {}
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for path, code, output in pool.map(tidy, files):
            found = findings_of(output)
            findings.update(found)
            if code != 0 and not found:
                failed.append(f"{path}: clang-tidy exited with {code}\n{output}")
    clean.forget_the_rest()
    for key in sorted(findings):
        print(findings[key])
    for message in failed:
        print(message)
    if findings or failed:
        print(f"clang-tidy: {len(findings)} findings in {len(files)} files of {args.under}/")
        return 1
    print(f"clang-tidy finds nothing in {len(files)} files of {args.under}/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
