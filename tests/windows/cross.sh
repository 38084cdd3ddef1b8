#!/usr/bin/env bash
# The Windows build of the tests with label "windows" (tests/CMakeLists.txt):
#   cross.sh build SOURCE_DIR CROSS_DIR SDK_DIR   cross-builds into CROSS_DIR (scripts/build-windows)
#   cross.sh test CROSS_DIR                       runs the cross build's tests under Wine
# The SDK goes to SDK_DIR unless QINGLAN_WINDOWS_SDK names another folder.
set -euo pipefail

case "$1" in
build)
    export QINGLAN_WINDOWS_BUILD_DIR="$3"
    export QINGLAN_WINDOWS_SDK="${QINGLAN_WINDOWS_SDK:-$4}"
    exec "$2/scripts/build-windows"
    ;;
test)
    # The labels of the native run that make sense on Windows, less the tests that only make sense
    # on Linux and those that need what Wine lacks (see the README's "Windows").
    exec ctest --test-dir "$2" -L '^(unit|db|odbc|gui)$' -LE '^(linux|poppler|pending)$' \
        -j "${QINGLAN_JOBS:-$(nproc)}" --output-on-failure --timeout 300
    ;;
*)
    echo "usage: cross.sh build SOURCE_DIR CROSS_DIR SDK_DIR | cross.sh test CROSS_DIR" >&2
    exit 2
    ;;
esac
