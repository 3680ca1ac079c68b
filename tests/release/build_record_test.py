#!/usr/bin/env python3
"""The build record against this machine's own dpkg: every version it names
is the one installed, the packages of the tools a CMake cache found are
there with what they depend on (a library's package too, which dpkg names
with its architecture), a path inside the tree or from no package is not
passed off as Debian's, and the files listed are the downloads and only
those.

  tests/release/build_record_test.py SOURCE_DIR
"""

import hashlib
import subprocess
import sys
import tempfile
from pathlib import Path

source = Path(sys.argv[1]).resolve()
faults = []


def check(ok, what):
    if not ok:
        faults.append(what)


def installed_versions():
    """{name: version} as dpkg has them, a name of another architecture than
    the machine's (or all) as name:arch."""
    native = subprocess.run(['dpkg', '--print-architecture'], capture_output=True,
                            text=True).stdout.strip()
    out = subprocess.run(['dpkg-query', '-W', '-f=${db:Status-Abbrev}|${Package}|${Architecture}|${Version}\n'],
                         capture_output=True, text=True).stdout
    versions = {}
    for status, name, arch, version in (line.split('|') for line in out.splitlines()):
        if status.startswith('ii'):
            versions[name if arch in (native, 'all') else f'{name}:{arch}'] = version
    return versions


def field(lines, name):
    """The lines of a multi-line field, without their leading blank."""
    start = lines.index(f'{name}:') + 1
    end = next((i for i in range(start, len(lines)) if not lines[i].startswith(' ')), len(lines))
    return [line[1:] for line in lines[start:end]]


with tempfile.TemporaryDirectory() as scratch:
    scratch = Path(scratch)
    dist = scratch / 'dist'
    dist.mkdir()
    (dist / 'tovalin-1.0.html').write_bytes(b'<!DOCTYPE html>\n')
    (dist / 'tovalin-1.0.zip').write_bytes(bytes(range(256)))
    tree_tool = scratch / 'tool'
    tree_tool.write_text('#!/bin/sh\n')
    tree_tool.chmod(0o755)
    qt = '/usr/lib/x86_64-linux-gnu/libQt6Core.so.6'
    build = scratch / 'build'
    build.mkdir()
    (build / 'CMakeCache.txt').write_text(
        f'CMAKE_CXX_COMPILER:FILEPATH=/usr/bin/c++\nQT_CORE:FILEPATH={qt}\n'
        f'IN_TREE:FILEPATH={build}/CMakeCache.txt\nGONE:FILEPATH=GONE-NOTFOUND\n')
    run = subprocess.run(
        [source / 'scripts/build-record', '--version', '1.0', '--dist', dist, '--root', 'cmake',
         '--tool', '/usr/bin/git', tree_tool, '--build', build],
        cwd=scratch, capture_output=True, text=True)
    check(run.returncode == 0, f'exit {run.returncode}: {run.stderr}')
    lines = run.stdout.splitlines()

    check('Version: 1.0' in lines, 'no Version: 1.0')
    sums = field(lines, 'Checksums-Sha256')
    expected = [f'{hashlib.sha256(f.read_bytes()).hexdigest()} {f.stat().st_size} {f.name}'
                for f in sorted(dist.iterdir())]
    check(sums == expected, f'checksums {sums}, not {expected}')

    tools = dict(line.split(' ', 1) for line in field(lines, 'Build-Tools'))
    check(set(tools) == {'/usr/bin/c++', qt, '/usr/bin/git', str(tree_tool)},
          f'tools {sorted(tools)}: the compiler, Qt, git and the tool, and nothing in the tree')
    check(tools.get(str(tree_tool)) == '(not from a Debian package)', 'a tool from no package named as one')
    check(str(tree_tool) in run.stderr, 'no warning for a tool from no package')

    depends = {}
    for line in field(lines, 'Installed-Build-Depends'):
        name, version = line.rstrip(',').split(' (= ')
        depends[name] = version.rstrip(')')
    installed = installed_versions()
    for name, version in depends.items():
        check(installed.get(name) == version, f'{name} {version}: dpkg has {installed.get(name)!r}')
    for name in ['cmake', 'cmake-data', 'git', 'libqt6core6', 'base-files', 'bash']:
        check(name in depends, f'{name} missing: a root, its dependency, a tool\'s or a library\'s '
              'package, or the essential set')
    for path, holder in tools.items():
        if not holder.startswith('('):
            check(holder.split(':')[0] in depends, f'{path}\'s package {holder} not among the packages')

for fault in faults:
    print('FAIL: ' + fault)
if faults:
    sys.exit(1)
print('the record names what dpkg holds')
