# Run at every build (cmake -P): writes each FILES template (a configured
# file still holding @TOVALIN_RELEASE_DATE@) with the date of the build's
# sources, the one CPack stamps the package with: SOURCE_DATE_EPOCH when the
# caller sets it (a release does), else the last commit's date, else the
# fixed date a release takes for a tree without its history. A file is
# rewritten only when its text changes, so a later step's rule runs only then.
#
#   cmake -DSOURCE_DIR=<tree> "-DFILES=<in>=<out>|<in>=<out>..." -P dated.cmake
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    execute_process(COMMAND git -C ${SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE git_failed
        ERROR_QUIET)
    if(git_failed OR NOT epoch MATCHES "^[0-9]+$")
        set(epoch 1230768000)
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
string(TIMESTAMP TOVALIN_RELEASE_DATE "%Y-%m-%d" UTC)
string(REPLACE "|" ";" FILES "${FILES}")
foreach(pair IN LISTS FILES)
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 in)
    list(GET pair 1 out)
    configure_file(${in} ${out} @ONLY)
endforeach()
