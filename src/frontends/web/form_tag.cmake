# Writes the definition of builtFormTag(): the tag that write_form gave the
# form it wrote into the page. Run by CMake in script mode:
#
#   cmake -DFORM=form.html -DOUT=form_tag.cpp -P form_tag.cmake

foreach(var FORM OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "form_tag.cmake: ${var} is not set")
    endif()
endforeach()

file(READ "${FORM}" form)
if(NOT form MATCHES "^<div id=\"Form1\" data-form=\"([0-9a-f]+)\">")
    message(FATAL_ERROR "form_tag.cmake: ${FORM} does not start with the form's tagged element")
endif()
string(CONCAT source "// Written by the build from the page's form.\n"
    "#include \"frontends/web/form_markup.h\"\n\n"
    "std::string_view tovalin::builtFormTag() noexcept { return \"${CMAKE_MATCH_1}\"; }\n")
# Rewritten only when the tag changes, so that the module is not linked again
# for nothing.
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
    if(old STREQUAL source)
        return()
    endif()
endif()
file(WRITE "${OUT}" "${source}")
