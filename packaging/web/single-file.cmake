# Writes the one-file calculator: the page with its loader and the module
# (linked with its .wasm embedded) inlined, and nothing left to fetch. Run by
# CMake in script mode:
#
#   cmake -DPAGE=index.html -DLOADER=loader.js -DMODULE=tovalin_single.js -DVERSION=2.5.0.0
#         -DOUT=tovalin-2.5.0.0.html -P single-file.cmake

foreach(var PAGE LOADER MODULE VERSION OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "single-file.cmake: ${var} is not set")
    endif()
endforeach()

file(READ "${PAGE}" page)
file(READ "${LOADER}" loader)
file(READ "${MODULE}" module)

# Inline, "</script" would end the script element early.
foreach(script loader module)
    string(FIND "${${script}}" "</script" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "single-file.cmake: the ${script} holds </script and cannot be inlined")
    endif()
endforeach()

# From disk there is no manifest to install and no file beside this one to
# show as its icon or to fetch early.
string(REGEX REPLACE "<link rel=\"(manifest|preload)\"[^>]*>\n?" "" page "${page}")
# An empty icon of its own, or a browser asks the host for /favicon.ico.
string(REGEX REPLACE "<link rel=\"icon\"[^>]*>" "<link rel=\"icon\" href=\"data:,\">" page "${page}")
string(REGEX REPLACE "<!--[^>]*-->\n?" "" page "${page}")
# A saved copy says which release it is: to whoever opens it in an editor (its
# second line) and to a program reading its head. Neither shows on the form.
foreach(mark "<!DOCTYPE html>\n" "<meta charset=\"utf-8\">\n")
    string(FIND "${page}" "${mark}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "single-file.cmake: ${PAGE} has no ${mark}")
    endif()
endforeach()
string(REPLACE "<!DOCTYPE html>\n" "<!DOCTYPE html>\n<!-- Tovalin ${VERSION}, the whole calculator in one file -->\n"
    page "${page}")
string(REPLACE "<meta charset=\"utf-8\">\n"
    "<meta charset=\"utf-8\">\n<meta name=\"generator\" content=\"Tovalin ${VERSION}\">\n" page "${page}")

set(from "<script src=\"loader.js\"></script>")
string(FIND "${page}" "${from}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "single-file.cmake: ${PAGE} does not load ${from}")
endif()
# The loader stays where it was, before the form; it sees the mark and leaves
# the module, at the end of the page, to start by itself.
set(loader "\n${loader}")
set(module "\n${module}")
string(REPLACE "${from}" "<script data-module-follows>${loader}</script>" page "${page}")
string(REPLACE "</body>" "<script>${module}</script>\n</body>" page "${page}")

# A file opened from disk has no site of its own to allow scripts from: the
# policy names the two inline scripts by their hashes instead, and nothing
# else may run.
include(${CMAKE_CURRENT_LIST_DIR}/sha256-base64.cmake)
set(hashes "")
foreach(script loader module)
    string(SHA256 hex "${${script}}")
    sha256_base64("${hex}" digest)
    string(APPEND hashes " 'sha256-${digest}'")
endforeach()
string(REGEX MATCH "script-src 'self'" site_scripts "${page}")
if(NOT site_scripts)
    message(FATAL_ERROR "single-file.cmake: ${PAGE} has no policy with script-src 'self'")
endif()
string(REPLACE "script-src 'self'" "script-src${hashes}" page "${page}")
# Nothing to fetch, no manifest, no worker. The module carries its
# WebAssembly as a data: address, which its loader tries to fetch first, and
# the icon is an empty data: address.
string(REGEX REPLACE " (manifest|worker)-src 'self';" "" page "${page}")
string(REGEX REPLACE " (connect|img)-src 'self';" " \\1-src data:;" page "${page}")

file(WRITE "${OUT}.new" "${page}")
file(RENAME "${OUT}.new" "${OUT}")
