# A SHA-256 digest, given in hex as CMake computes it, in base64: the form
# that subresource integrity and a Content-Security-Policy's hashes take.
#
#   sha256_base64(<64 hex digits> <out variable>)

function(sha256_base64 hex out)
    set(digits "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    set(text "")
    # Three bytes (six hex digits) give four base64 digits; the 32nd byte
    # is left over as two bytes' worth with one "=".
    foreach(at RANGE 0 63 6)
        string(SUBSTRING "${hex}" ${at} 6 chunk)
        string(LENGTH "${chunk}" length)
        math(EXPR value "0x${chunk} << (24 - 4 * ${length})")
        math(EXPR count "(4 * ${length} + 5) / 6")
        foreach(shift 18 12 6 0)
            if(count GREATER 0)
                math(EXPR digit "(${value} >> ${shift}) & 63")
                string(SUBSTRING "${digits}" ${digit} 1 char)
                string(APPEND text "${char}")
                math(EXPR count "${count} - 1")
            elseif(NOT length EQUAL 6)
                string(APPEND text "=")
            endif()
        endforeach()
    endforeach()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
