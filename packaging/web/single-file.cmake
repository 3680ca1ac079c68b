# Writes the one-file calculator: the page with its loader and the module
# (linked with its .wasm embedded) inlined, and nothing left to fetch. Run by
# CMake in script mode:
#
#   cmake -DPAGE=index.html -DLOADER=loader.js -DMODULE=tovalin_single.js -DOUT=tovalin.html
#         -P single-file.cmake

foreach(var PAGE LOADER MODULE OUT)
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
string(REGEX REPLACE "<link rel=\"(manifest|icon|preload)\"[^>]*>\n?" "" page "${page}")
string(REGEX REPLACE "<!--[^>]*-->\n?" "" page "${page}")

set(from "<script src=\"loader.js\"></script>")
string(FIND "${page}" "${from}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "single-file.cmake: ${PAGE} does not load ${from}")
endif()
# The loader sees the mark and leaves the module, the next script, to start by itself.
string(REPLACE "${from}"
    "<script data-module-follows>\n${loader}</script>\n<script>\n${module}</script>" page "${page}")

file(WRITE "${OUT}.new" "${page}")
file(RENAME "${OUT}.new" "${OUT}")
