#!/usr/bin/env python3
"""Keeps README.md and docs/*.md true to the tree they describe.

Every relative link must reach a file (and, with a #fragment, a heading or
an explicit anchor of that file, as GitHub names them), every `make TARGET`
named in code must be a target of the Makefile, and every path under
scripts/, bench/, tests/, src/ or packaging/ that the text names must exist.
Prints one line per fault, FILE:LINE: what; exits 1 on any.

    tests/docs/check_docs.py [ROOT]     (ROOT: the repository, default .)
"""

import os
import re
import sys

PATH_ROOTS = ("scripts", "bench", "tests", "src", "packaging")

FENCE = re.compile(r"^\s*(```|~~~)")
INLINE_CODE = re.compile(r"(`+)(.+?)\1")
# [text](target) and ![alt](target), with an optional "title".
MD_LINK = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
REF_LINK = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s|$)")
HTML_LINK = re.compile(r"<(?:a|img)\b[^>]*?\b(?:href|src)\s*=\s*[\"']([^\"']+)[\"']", re.I)
HTML_ANCHOR = re.compile(r"<a\b[^>]*?\b(?:id|name)\s*=\s*[\"']([^\"']+)[\"']", re.I)
HEADING = re.compile(r"^\s{0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
# `make` as a command: at the start of the code or after a shell separator,
# then variable assignments or options, then the targets.
MAKE = re.compile(r"(?:^|[;&|(]\s*|\$\(\s*)make((?:\s+[^\s#;&|)]+)+)")
# A path as the text names it: not the tail of a longer path (build-web/tests/...).
PATH = re.compile(r"(?<![\w./~$-])((?:%s)/[^\s`'\"()<>\[\]{},;:*|]*)" % "|".join(PATH_ROOTS))
SCHEME = re.compile(r"^[a-z][a-z0-9+.-]*:", re.I)


def lines_with_code(text):
    """Yields (number, line, in_fence) for each line of a Markdown text."""
    fence = None
    for number, line in enumerate(text.splitlines(), 1):
        match = FENCE.match(line)
        if match:
            if fence is None:
                fence = match.group(1)
                yield number, line, True
                continue
            if match.group(1) == fence:
                fence = None
                yield number, line, True
                continue
        yield number, line, fence is not None


def github_anchor(heading):
    """The fragment GitHub gives a heading: its text lowercased, anything
    but letters, digits, blanks, hyphens and underscores dropped, blanks
    made hyphens."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)  # a link's text
    text = re.sub(r"<[^>]+>", "", text)  # inline HTML
    text = text.replace("`", "").replace("*", "")
    text = text.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors_of(text):
    """Every fragment a link may name in a Markdown text: its headings, with
    GitHub's -1, -2 for repeats, and explicit <a id> / <a name>."""
    anchors = set()
    seen = {}
    for _, line, in_fence in lines_with_code(text):
        if in_fence:
            continue
        anchors.update(HTML_ANCHOR.findall(line))
        match = HEADING.match(line)
        if not match:
            continue
        anchor = github_anchor(match.group(2))
        count = seen.get(anchor, 0)
        seen[anchor] = count + 1
        anchors.add(anchor if count == 0 else "%s-%d" % (anchor, count))
    return anchors


def make_targets(makefile):
    """The targets a Makefile defines: rules' heads and .PHONY's list."""
    targets = set()
    try:
        with open(makefile, encoding="utf-8") as f:
            text = f.read().replace("\\\n", " ")
    except FileNotFoundError:
        return targets
    for line in text.splitlines():
        if line.startswith(("\t", "#")) or not line.strip():
            continue
        match = re.match(r"^([^:=#]+?)\s*::?(?!=)(.*)$", line)
        if not match:
            continue
        heads = match.group(1).split()
        if heads == [".PHONY"]:
            targets.update(match.group(2).split("#")[0].split())
        else:
            targets.update(h for h in heads if "%" not in h and "$" not in h)
    return targets


class Checker:
    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.targets = make_targets(os.path.join(self.root, "Makefile"))
        self.anchor_cache = {}
        self.faults = []

    def fault(self, page, number, what):
        self.faults.append("%s:%d: %s" % (os.path.relpath(page, self.root), number, what))

    def anchors(self, path):
        if path not in self.anchor_cache:
            with open(path, encoding="utf-8") as f:
                self.anchor_cache[path] = anchors_of(f.read())
        return self.anchor_cache[path]

    def check_link(self, page, number, target):
        if SCHEME.match(target) or target.startswith("//"):
            return  # another site: not ours to check here
        path, _, fragment = target.partition("#")
        if path:
            base = self.root if path.startswith("/") else os.path.dirname(page)
            resolved = os.path.normpath(os.path.join(base, path.lstrip("/")))
            if not os.path.exists(resolved):
                self.fault(page, number, "link %s: no such file" % target)
                return
        else:
            resolved = page
        if fragment and resolved.endswith(".md") and os.path.isfile(resolved):
            if fragment not in self.anchors(resolved):
                self.fault(page, number, "link %s: no heading or anchor #%s in %s"
                           % (target, fragment, os.path.relpath(resolved, self.root)))

    def check_code(self, page, number, code):
        for match in MAKE.finditer(code):
            for word in match.group(1).split():
                if word.startswith("-") or "=" in word:
                    continue
                if not re.fullmatch(r"[A-Za-z0-9_.-]+", word):
                    break  # the command's arguments end here (a comment, a redirection)
                if word not in self.targets:
                    self.fault(page, number, "make %s: no such target in the Makefile" % word)

    def check_paths(self, page, number, text):
        for path in PATH.findall(text):
            path = path.rstrip(".")
            if "<" in path or "$" in path:
                continue  # a pattern, not a file
            if not os.path.exists(os.path.join(self.root, path)):
                self.fault(page, number, "%s: no such file or folder" % path)

    def check_page(self, page):
        with open(page, encoding="utf-8") as f:
            text = f.read()
        for number, line, in_fence in lines_with_code(text):
            if in_fence:
                if not FENCE.match(line):
                    self.check_code(page, number, line)
                    self.check_paths(page, number, line)
                continue
            for match in INLINE_CODE.finditer(line):
                self.check_code(page, number, match.group(2))
            prose = INLINE_CODE.sub(lambda m: " %s " % m.group(2), line)
            self.check_paths(page, number, prose)
            bare = INLINE_CODE.sub(" ", line)
            for regex in (MD_LINK, REF_LINK, HTML_LINK):
                for target in regex.findall(bare):
                    self.check_link(page, number, target)

    def pages(self):
        found = [os.path.join(self.root, "README.md")]
        docs = os.path.join(self.root, "docs")
        if os.path.isdir(docs):
            found += sorted(os.path.join(docs, n) for n in os.listdir(docs) if n.endswith(".md"))
        return [p for p in found if os.path.isfile(p)]

    def run(self):
        pages = self.pages()
        if not pages:
            self.faults.append("no README.md or docs/*.md under %s" % self.root)
        if not self.targets:
            self.faults.append("no targets read from %s" % os.path.join(self.root, "Makefile"))
        for page in pages:
            self.check_page(page)
        return self.faults


def main(argv):
    root = argv[1] if len(argv) > 1 else "."
    faults = Checker(root).run()
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("README.md and docs/: every link, make target and path named exists")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
