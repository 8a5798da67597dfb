#!/usr/bin/env bash
# Runs a Win32 test program under Wine for CTest (the cross-compiling
# emulator of the win32 tree).
#
# Wine 8's own unix process now and then dies of SIGSEGV while a program
# exits, after the program has finished and printed its verdict (seen once in
# a few hundred runs under load). Such a death says nothing about the program,
# so the run is repeated once, saying so. Whatever status the program itself
# returns, a failure included, is passed through untouched.
wine "$@"
rc=$?
if [ "$rc" -gt 128 ] && [ "$rc" -lt 160 ]; then
    echo "wine-emulator: wine itself died of signal $((rc - 128)); running the program once more" >&2
    wine "$@"
    rc=$?
fi
exit "$rc"
