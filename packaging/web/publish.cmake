# Writes the site a browser gets: every file of one build, each reference
# between them tagged with the build's content hash (`tovalin.wasm?v=<hash>`),
# and the service worker that stores exactly that set. Run by CMake in script
# mode:
#
#   cmake -DFILES=<path;path;...> -DOUT=<site dir> -DWORKER=<sw.js.in> -P publish.cmake
#
# FILES are the build's files, the page (index.html) and its loader
# (loader.js) among them; they are copied into OUT under their own names,
# but for the loader, which goes into the page. Everything else in OUT is
# left alone.

foreach(var FILES OUT WORKER)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "publish.cmake: ${var} is not set")
    endif()
endforeach()

# The hash covers the names and the bytes of every file before tagging, and
# the worker's, so the same build always gets the same tag and any change
# gives a new one.
set(all "")
set(names "")
foreach(path IN LISTS FILES)
    get_filename_component(name "${path}" NAME)
    file(SHA256 "${path}" digest)
    string(APPEND all "${name} ${digest}\n")
    list(APPEND names "${name}")
endforeach()
# The worker is part of the build: a new one gets a set of its own.
file(SHA256 "${WORKER}" digest)
string(APPEND all "sw.js ${digest}\n")
string(SHA256 build "${all}")
string(SUBSTRING "${build}" 0 16 build)

# Subresource integrity ("sha256-" and the digest in base64) of a file.
include(${CMAKE_CURRENT_LIST_DIR}/sha256-base64.cmake)
function(integrity path out)
    file(SHA256 "${path}" hex)
    sha256_base64("${hex}" text)
    set(${out} "sha256-${text}" PARENT_SCOPE)
endfunction()

# A reference is a file's name between quotes or parentheses, as HTML, CSS,
# the manifest and Emscripten's loader write them.
function(tag_references text out)
    foreach(other IN LISTS names)
        if(other STREQUAL "index.html")
            continue()  # the page is reached by its folder's address, untagged
        endif()
        string(REPLACE "." "\\." pattern "${other}")
        string(REGEX REPLACE "([\"'(])${pattern}([\"')])" "\\1${other}?v=${build}\\2"
            text "${text}")
    endforeach()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The page's loader goes into the page, where the form waits for no request
# of its own before it is shown; the page's policy names it by its hash.
set(loader_from "<script src=\"loader.js\"></script>")
set(loader_mark "<script>@loader@</script>")
function(inline_loader page loader out)
    string(FIND "${loader}" "</script" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "publish.cmake: the loader holds </script and cannot be inlined")
    endif()
    set(script "\n${loader}")
    string(REPLACE "${loader_mark}" "<script>${script}</script>" page "${page}")
    string(SHA256 hex "${script}")
    sha256_base64("${hex}" digest)
    string(FIND "${page}" "script-src 'self'" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "publish.cmake: the page has no policy with script-src 'self'")
    endif()
    string(REPLACE "script-src 'self'" "script-src 'self' 'sha256-${digest}'" page "${page}")
    set(${out} "${page}" PARENT_SCOPE)
endfunction()

set(loader "")
foreach(path IN LISTS FILES)
    get_filename_component(name "${path}" NAME)
    if(name STREQUAL "loader.js")
        file(READ "${path}" loader)
        tag_references("${loader}" loader)
    endif()
endforeach()
if(loader STREQUAL "")
    message(FATAL_ERROR "publish.cmake: FILES hold no loader.js")
endif()
# What an earlier publishing left: the page holds its loader now.
file(REMOVE "${OUT}/loader.js")

file(MAKE_DIRECTORY "${OUT}")
set(precached "")
foreach(path IN LISTS FILES)
    get_filename_component(name "${path}" NAME)
    if(name STREQUAL "loader.js")
        continue()
    endif()
    if(name MATCHES "\\.(html|js|css|webmanifest)$")
        file(READ "${path}" text)
        if(name STREQUAL "index.html")
            string(FIND "${text}" "${loader_from}" at)
            if(at EQUAL -1)
                message(FATAL_ERROR "publish.cmake: the page does not load ${loader_from}")
            endif()
            string(REPLACE "${loader_from}" "${loader_mark}" text "${text}")
        endif()
        tag_references("${text}" text)
        if(name STREQUAL "index.html")
            inline_loader("${text}" "${loader}" text)
        endif()
        file(WRITE "${OUT}/${name}.new" "${text}")
        file(RENAME "${OUT}/${name}.new" "${OUT}/${name}")
    else()
        file(COPY_FILE "${path}" "${OUT}/${name}" ONLY_IF_DIFFERENT)
    endif()
    # The worker stores a file only if it is the very file published here, so
    # that a host caught half-way through an upload cannot leave it a set
    # mixed of two builds under one tag.
    integrity("${OUT}/${name}" digest)
    if(name STREQUAL "index.html")
        list(APPEND precached "['./', '${digest}']")
    else()
        list(APPEND precached "['${name}?v=${build}', '${digest}']")
    endif()
endforeach()

list(JOIN precached ", " FILES)
set(BUILD "${build}")
configure_file("${WORKER}" "${OUT}/sw.js" @ONLY)
# The worker marks when the set was last published, even when the build
# came out byte for byte the same and its text did not change.
file(TOUCH "${OUT}/sw.js")
