#!/usr/bin/env bash
# Runs one command inside Quenlo's Wine environment and tears it down again.
#
#   scripts/with-wine.sh [--display] COMMAND [ARGS...]
#
# The environment: a private Xvfb (or, with --display, the caller's $DISPLAY),
# a private win32 WINEPREFIX under build/ (created once, then reused) whose
# processes share one 800x600 virtual desktop, Marlett for the caption
# buttons, LANG/LC_ALL=ja_JP.UTF-8 (Wine's ANSI code page 932), WINEDEBUG=-all,
# and a 1440k tmpfs bound as drive A: when mounting is permitted. A persistent
# wineserver is started and warmed up first, so each test's wine starts fast.
# COMMAND runs with DISPLAY and WINEPREFIX exported; its exit status is ours.
# On failure the screen is saved to build/wine-failure.png. On exit every
# process this script started is stopped and the tmpfs is unmounted.
#
# QUENLO_WINEPREFIX overrides the prefix. Runs on the same prefix take turns
# (a lock beside the prefix), because each one owns the prefix's wineserver.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
keepDisplay=0
if [ "${1:-}" = "--display" ]; then keepDisplay=1; shift; fi
if [ $# -eq 0 ]; then
    echo "usage: scripts/with-wine.sh [--display] COMMAND [ARGS...]" >&2
    exit 2
fi
if [ $keepDisplay -eq 1 ] && [ -z "${DISPLAY:-}" ]; then
    echo "with-wine: --display needs \$DISPLAY" >&2
    exit 2
fi

export WINEPREFIX=${QUENLO_WINEPREFIX:-$root/build/wine-prefix}
export WINEARCH=win32 WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml="
work=$WINEPREFIX-run            # logs, the display number, the floppy's mount point
floppy=$work/floppy
failureShot=$root/build/wine-failure.png
mkdir -p "$work"

# fd 9 holds the lock; no child may inherit it (a lingering wineserver would
# keep it forever), so every command below closes it.
exec 9>"$work/lock"
if ! flock -n 9; then
    echo "with-wine: waiting for another run on $WINEPREFIX"
    flock 9
fi

xvfbPid=
cleanup() {
    wineserver -k 9>&- 2>>"$work/cleanup.log"
    wineserver -w 9>&- 2>>"$work/cleanup.log"
    if [ -n "$xvfbPid" ]; then
        kill "$xvfbPid" 2>>"$work/cleanup.log"
        wait "$xvfbPid" 2>/dev/null
        rm -f "$work/xvfb.pid"
    fi
    rm -f "$WINEPREFIX/dosdevices/a:"
    # A disk still busy is detached lazily rather than left mounted.
    if mountpoint -q "$floppy"; then umount "$floppy" 2>>"$work/cleanup.log" || umount -l "$floppy"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Leftovers of a run that was killed: its wineserver and its Xvfb.
wineserver -k 9>&- 2>/dev/null
if [ -f "$work/xvfb.pid" ]; then
    old=$(cat "$work/xvfb.pid")
    if [ -n "$old" ] && grep -qa Xvfb "/proc/$old/cmdline" 2>/dev/null; then kill "$old"; fi
    rm -f "$work/xvfb.pid"
fi

if [ $keepDisplay -eq 0 ]; then
    # Xvfb chooses a free display itself and writes its number to fd 3.
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 9>&- >"$work/xvfb.log" 2>&1 &
    xvfbPid=$!
    echo "$xvfbPid" >"$work/xvfb.pid"
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    if [ ! -s "$work/display" ]; then
        echo "with-wine: Xvfb did not start (see $work/xvfb.log)" >&2
        exit 1
    fi
    export DISPLAY=:$(tr -d '[:space:]' <"$work/display")
fi

if [ ! -f "$WINEPREFIX/.quenlo-ready" ]; then
    echo "with-wine: creating the Wine prefix $WINEPREFIX (once)"
    rm -rf "$WINEPREFIX"
    if ! wineboot -i 9>&- >"$work/wineboot.log" 2>&1; then
        echo "with-wine: wineboot failed (see $work/wineboot.log)" >&2
        exit 1
    fi
    # One virtual desktop shared by every process of the prefix: windows get
    # frames and captions, and a closed dialog costs milliseconds, not seconds.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f 9>&- >>"$work/setup.log" 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x600 /f 9>&- >>"$work/setup.log" 2>&1
    marlett=$(dpkg -L fonts-wine 2>/dev/null | grep -m1 'marlett\.ttf$')
    if [ -n "$marlett" ]; then
        cp "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/"
    else
        echo "with-wine: fonts-wine is missing: caption buttons will show letters"
    fi
    wineserver -w 9>&-
    touch "$WINEPREFIX/.quenlo-ready"
fi

# Drive A: is a fresh, empty 1.44 MB disk for every run.
rm -f "$WINEPREFIX/dosdevices/a:"
mkdir -p "$floppy"
if mountpoint -q "$floppy"; then umount "$floppy" || umount -l "$floppy"; fi
if mount -t tmpfs -o size=1440k,mode=0777 quenlofloppy "$floppy" 2>>"$work/mount.log"; then
    ln -sfn "$floppy" "$WINEPREFIX/dosdevices/a:"
else
    echo "with-wine: drive A: is not bound: mounting a tmpfs is not permitted here; tests that need A: skip"
fi

wineserver -p 9>&-                    # persistent: no server start (and linger) per test
wine cmd /c exit 0 9>&- >/dev/null 2>&1  # services and desktop up before anything is timed

"$@" 9>&-
rc=$?
if [ $rc -ne 0 ] && [ $keepDisplay -eq 0 ]; then
    if import -display "$DISPLAY" -window root -crop 800x600+0+0 +repage "$failureShot" 2>/dev/null; then
        echo "with-wine: exit status $rc; screen saved to build/wine-failure.png"
    fi
fi
exit $rc
