# Builds the web page's module with Debian's Emscripten: the core and the web
# front end to WebAssembly, the tests as Node.js programs. ctest starts them
# through Node.js, the cross-compiling emulator.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Emscripten's JavaScript optimiser runs at link time and needs Debian's acorn,
# which the Node.js installed on our machines does not look for by itself.
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Without exceptions a throw aborts the module: the handlers' error box and
# GoogleTest's expectations both need them, in every object and at the link.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
