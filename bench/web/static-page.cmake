# Writes the benchmark's floor: the page itself with its scripts taken out and
# the form, written out by static_form, in place of the loading message. Same
# head, same styles, same controls; no script, so nothing to download, compile
# or run. Run by CMake in script mode:
#
#   cmake -DPAGE=index.html -DFORM=form.html -DOUT=static-form.html -P static-page.cmake

file(READ "${PAGE}" page)
file(READ "${FORM}" form)
string(REGEX REPLACE "<script[^>]*>[^<]*</script>\n?" "" page "${page}")
# Nor what the page fetches early for its script.
string(REGEX REPLACE "<link rel=\"preload\"[^>]*>\n?" "" page "${page}")
string(REGEX REPLACE "<!--[^>]*-->\n?" "" page "${page}")
string(REGEX MATCH "<div id=\"Form1\">[^\n]*</div>" placeholder "${page}")
if(NOT placeholder)
    message(FATAL_ERROR "static-page.cmake: no <div id=\"Form1\"> on one line in ${PAGE}")
endif()
string(REPLACE "${placeholder}" "${form}" page "${page}")
string(FIND "${page}" "<script" at)
if(NOT at EQUAL -1)
    message(FATAL_ERROR "static-page.cmake: a script is left in the floor page")
endif()
file(WRITE "${OUT}" "${page}")
