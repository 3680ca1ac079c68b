# Writes the site a browser gets: every file of one build named by its
# content (`tovalin.<hash>.wasm`), every reference between them naming them
# so, and the service worker that stores exactly that set. An address then
# only ever holds one content, so those files may be cached for good; the
# page (index.html, reached by its folder's address) and sw.js keep their
# names. Run by CMake in script mode:
#
#   cmake -DFILES=<path;path;...> -DOUT=<site dir> -DWORKER=<sw.js.in> -P publish.cmake
#
# FILES are the build's files, the page (index.html) and its loader
# (loader.js) among them; the loader goes into the page. Everything else in
# OUT is left alone, as a host keeps an older build's files.

foreach(var FILES OUT WORKER)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "publish.cmake: ${var} is not set")
    endif()
endforeach()

# Subresource integrity ("sha256-" and the digest in base64) of a file.
include(${CMAKE_CURRENT_LIST_DIR}/sha256-base64.cmake)
function(integrity path out)
    file(SHA256 "${path}" hex)
    sha256_base64("${hex}" text)
    set(${out} "sha256-${text}" PARENT_SCOPE)
endfunction()

# A reference is a file's name between quotes or parentheses, as HTML, CSS,
# the manifest and Emscripten's loader write them.
function(reference_pattern name out)
    string(REPLACE "." "\\." name "${name}")
    set(${out} "([\"'(])${name}([\"')])" PARENT_SCOPE)
endfunction()

# The name a file is published under: its content's hash before the
# extension (the first 16 hex digits of its SHA-256: 64 bits).
function(content_name name text_or_path is_text out)
    if(is_text)
        string(SHA256 hex "${text_or_path}")
    else()
        file(SHA256 "${text_or_path}" hex)
    endif()
    string(SUBSTRING "${hex}" 0 16 hex)
    string(REGEX REPLACE "^([^.]+)\\.(.*)$" "\\1.${hex}.\\2" named "${name}")
    set(${out} "${named}" PARENT_SCOPE)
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

# A file is named once every file it names has its name: the names settle
# from the leaves (the module's .wasm, the icons) up to the page, whose
# loader is inlined last.
set(text_file "\\.(html|js|css|webmanifest)$")
set(pending "")
set(loader_path "")
set(page_path "")
foreach(path IN LISTS FILES)
    get_filename_component(name "${path}" NAME)
    if(name STREQUAL "loader.js")
        set(loader_path "${path}")
    elseif(name STREQUAL "index.html")
        set(page_path "${path}")
    else()
        list(APPEND pending "${path}")
    endif()
endforeach()
if(loader_path STREQUAL "" OR page_path STREQUAL "")
    message(FATAL_ERROR "publish.cmake: FILES hold no index.html or no loader.js")
endif()

set(from_names "")
set(to_names "")
macro(name_references var)
    foreach(from to IN ZIP_LISTS from_names to_names)
        reference_pattern("${from}" pattern)
        string(REGEX REPLACE "${pattern}" "\\1${to}\\2" ${var} "${${var}}")
    endforeach()
endmacro()

file(MAKE_DIRECTORY "${OUT}")
list(LENGTH pending left)
while(left GREATER 0)
    set(waiting "")
    foreach(path IN LISTS pending)
        get_filename_component(name "${path}" NAME)
        set(text "")
        set(waits FALSE)
        if(name MATCHES "${text_file}")
            file(READ "${path}" text)
            foreach(other_path IN LISTS pending)
                get_filename_component(other "${other_path}" NAME)
                reference_pattern("${other}" pattern)
                if(NOT other STREQUAL name AND text MATCHES "${pattern}")
                    set(waits TRUE)
                endif()
            endforeach()
        endif()
        if(waits)
            list(APPEND waiting "${path}")
        elseif(name MATCHES "${text_file}")
            name_references(text)
            content_name("${name}" "${text}" TRUE published)
            file(WRITE "${OUT}/${published}.new" "${text}")
            file(RENAME "${OUT}/${published}.new" "${OUT}/${published}")
            list(APPEND from_names "${name}")
            list(APPEND to_names "${published}")
        else()
            content_name("${name}" "${path}" FALSE published)
            file(COPY_FILE "${path}" "${OUT}/${published}" ONLY_IF_DIFFERENT)
            list(APPEND from_names "${name}")
            list(APPEND to_names "${published}")
        endif()
    endforeach()
    list(LENGTH waiting still)
    if(still EQUAL left)
        message(FATAL_ERROR "publish.cmake: these files name each other in a circle: ${waiting}")
    endif()
    set(pending "${waiting}")
    set(left ${still})
endwhile()

file(READ "${loader_path}" loader)
name_references(loader)
file(READ "${page_path}" page)
string(FIND "${page}" "${loader_from}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "publish.cmake: the page does not load ${loader_from}")
endif()
string(REPLACE "${loader_from}" "${loader_mark}" page "${page}")
name_references(page)
inline_loader("${page}" "${loader}" page)
file(WRITE "${OUT}/index.html.new" "${page}")
file(RENAME "${OUT}/index.html.new" "${OUT}/index.html")
# What an earlier publishing left: the page holds its loader now.
file(REMOVE "${OUT}/loader.js")

# The worker stores a file only if it is the very file published here, so
# that a host caught half-way through an upload cannot leave it a set with a
# file missing or cut short. The set is named after the page, which names
# every other file by its content, and after the worker itself.
integrity("${OUT}/index.html" digest)
set(precached "['./', '${digest}']")
foreach(published IN LISTS to_names)
    integrity("${OUT}/${published}" digest)
    list(APPEND precached "['${published}', '${digest}']")
endforeach()
file(SHA256 "${WORKER}" worker_digest)
string(SHA256 build "${page}\n${worker_digest}")
string(SUBSTRING "${build}" 0 16 build)

list(JOIN precached ", " FILES)
set(BUILD "${build}")
configure_file("${WORKER}" "${OUT}/sw.js" @ONLY)
# The worker marks when the set was last published, even when the build
# came out byte for byte the same and its text did not change.
file(TOUCH "${OUT}/sw.js")
