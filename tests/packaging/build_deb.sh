# Sourced by the .deb tests: build_deb <build> <work> <version> builds the
# package with CPack into <work>/out, each test in a folder of its own so
# that they may run at once, and sets $deb to it.
build_deb() {
    cpack --config "$1/CPackConfig.cmake" -B "$2/out" >"$2/cpack.log" 2>&1 ||
        { cat "$2/cpack.log"; fail "cpack"; }
    deb=$2/out/tovalin_${3}_$(dpkg --print-architecture).deb
    [ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$2/out")"
}
