# Writes the page: the template with the form's element, as write_form wrote
# it, in place of its empty one. Run by CMake in script mode:
#
#   cmake -DTEMPLATE=index.html -DFORM=form.html -DOUT=page/index.html -P page.cmake

foreach(var TEMPLATE FORM OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "page.cmake: ${var} is not set")
    endif()
endforeach()

file(READ "${TEMPLATE}" page)
file(READ "${FORM}" form)
string(STRIP "${form}" form)
if(form STREQUAL "")
    message(FATAL_ERROR "page.cmake: ${FORM} is empty")
endif()
set(empty "<div id=\"Form1\"></div>")
string(FIND "${page}" "${empty}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "page.cmake: ${TEMPLATE} has no ${empty} for the form")
endif()
string(REPLACE "${empty}" "${form}" page "${page}")
file(WRITE "${OUT}.new" "${page}")
file(RENAME "${OUT}.new" "${OUT}")
