# Builds the web page's module with Debian's Emscripten: the core and the web
# front end to WebAssembly, the tests as Node.js programs. ctest starts them
# through Node.js, the cross-compiling emulator.
find_path(TOVALIN_EMSCRIPTEN_ROOT NAMES cmake/Modules/Platform/Emscripten.cmake
    HINTS /usr/share/emscripten DOC "Emscripten's folder, which holds its CMake platform (package emscripten)")
if(NOT TOVALIN_EMSCRIPTEN_ROOT)
    message(FATAL_ERROR "Emscripten was not found: install emscripten (scripts/install-deps web), "
        "or set TOVALIN_EMSCRIPTEN_ROOT to the folder that holds cmake/Modules/Platform/Emscripten.cmake")
endif()
include(${TOVALIN_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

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
find_path(TOVALIN_NODE_MODULES NAMES acorn/package.json HINTS /usr/share/nodejs NO_CMAKE_FIND_ROOT_PATH
    DOC "The Node.js modules folder that holds acorn, for Emscripten's optimiser (package node-acorn)")
if(NOT TOVALIN_NODE_MODULES)
    message(FATAL_ERROR "acorn, which Emscripten's optimiser needs, was not found: install emscripten "
        "(scripts/install-deps web), or set TOVALIN_NODE_MODULES to the folder that holds acorn/")
endif()
set(CMAKE_CXX_COMPILER_LAUNCHER env EMSDK_PYTHON=${TOVALIN_EMSDK_PYTHON} NODE_PATH=${TOVALIN_NODE_MODULES})
set(CMAKE_CXX_LINKER_LAUNCHER env EMSDK_PYTHON=${TOVALIN_EMSDK_PYTHON} NODE_PATH=${TOVALIN_NODE_MODULES})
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
# The compiler checks' own projects read this file again: they get the same folders.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TOVALIN_EMSCRIPTEN_ROOT TOVALIN_NODE_MODULES TOVALIN_EMSDK_PYTHON)
