#!/bin/sh
# vrx and setup answer --help and --version as Linux programs do: on stdout, exit 0, and without a
# display (Qt pointed at an X server that is not there would abort). Unknown options are usage
# errors. Usage: program_options_test.sh VRX SETUP VERSION
set -u
vrx=$1 setup=$2 version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
headless() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$@"; }

for program in "$vrx" "$setup"; do
    name=$(basename "$program")
    for option in --help -h; do
        out=$(headless "$program" $option 2>&1) || fail "$name $option exits $?: $out"
        echo "$out" | head -1 | grep -q "^Usage: $name" || fail "$name $option printed: $out"
    done
    out=$(headless "$program" --version 2>&1) || fail "$name --version exits $?: $out"
    echo "$out" | head -1 | grep -qx "$name (Vorlix) $version" || fail "$name --version printed: $out"
    QT_QPA_PLATFORM=offscreen "$program" --no-such-option >/dev/null 2>&1
    [ $? = 2 ] || fail "$name takes --no-such-option"
done
QT_QPA_PLATFORM=offscreen "$setup" --uninstall >/dev/null 2>&1
[ $? = 2 ] || fail "setup --uninstall without a folder"
exit 0
