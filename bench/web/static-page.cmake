# Writes the benchmark's floor: the page itself, the form in it as the build
# wrote it, with its scripts taken out. Same head, same styles, same markup;
# no script, so nothing to download, compile or run. Run by CMake in script
# mode:
#
#   cmake -DPAGE=index.html -DOUT=static-form.html -P static-page.cmake

file(READ "${PAGE}" page)
string(FIND "${page}" "<div id=\"Form1\" data-form=" at)
if(at EQUAL -1)
    message(FATAL_ERROR "static-page.cmake: ${PAGE} holds no form")
endif()
string(REGEX REPLACE "<script[^>]*>[^<]*</script>\n?" "" page "${page}")
string(REGEX REPLACE "<!--[^>]*-->\n?" "" page "${page}")
string(FIND "${page}" "<script" at)
if(NOT at EQUAL -1)
    message(FATAL_ERROR "static-page.cmake: a script is left in the floor page")
endif()
file(WRITE "${OUT}" "${page}")
