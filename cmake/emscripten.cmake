# Builds the web page's module with Debian's Emscripten: the core and the web
# front end to WebAssembly, the tests as Node.js programs. ctest starts them
# through Node.js, the cross-compiling emulator.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Debian's em++, emar and emranlib are Python programs started with
# ${EMSDK_PYTHON:-python3}, the first python3 on PATH, which may be another
# interpreter than Debian's (pyenv, /usr/local): every one of them runs on
# the one found here, which the build record names with the other tools.
find_program(TOVALIN_EMSDK_PYTHON python3 HINTS /usr/bin REQUIRED
    DOC "The Python that runs Emscripten (EMSDK_PYTHON)")
# Configuring runs the compiler itself, to identify it and try flags.
set(ENV{EMSDK_PYTHON} ${TOVALIN_EMSDK_PYTHON})

# Emscripten's JavaScript optimiser runs at link time and needs Debian's acorn,
# which the Node.js installed on our machines does not look for by itself.
set(CMAKE_CXX_COMPILER_LAUNCHER env EMSDK_PYTHON=${TOVALIN_EMSDK_PYTHON} NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env EMSDK_PYTHON=${TOVALIN_EMSDK_PYTHON} NODE_PATH=/usr/share/nodejs)
# An archive has no launcher: its rules start emar and emranlib themselves.
set(CMAKE_CXX_ARCHIVE_CREATE
    "env EMSDK_PYTHON=${TOVALIN_EMSDK_PYTHON} <CMAKE_AR> qc <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND
    "env EMSDK_PYTHON=${TOVALIN_EMSDK_PYTHON} <CMAKE_AR> q <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "env EMSDK_PYTHON=${TOVALIN_EMSDK_PYTHON} <CMAKE_RANLIB> <TARGET>")

# Without exceptions a throw aborts the module: the handlers' error box and
# GoogleTest's expectations both need them, in every object and at the link.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
