#!/bin/sh
# Fails when a Windows program imports a DLL that Windows itself does not ship (wine ships more,
# so a program that runs under wine may still not start on Windows), or lacks its manifest.
#   imports_check.sh OBJDUMP PROGRAM.exe...
set -eu
objdump=$1
shift
# The system's own: the kernel and user interface, the C runtime every Windows has, and the
# common controls, shell and HTML Help the window uses.
allowed='^(kernel32|user32|gdi32|advapi32|shell32|shlwapi|ole32|oleaut32|comctl32|comdlg32|msvcrt|ntdll|ws2_32|bcrypt|uxtheme|version|hhctrl)\.(dll|ocx)$'
status=0
for program in "$@"; do
    dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
    for dll in $dlls; do
        if ! printf '%s\n' "$dll" | grep -Eq "$allowed"; then
            echo "$(basename "$program") imports $dll, which Windows does not ship"
            status=1
        fi
    done
    if ! grep -aq '<longPathAware[^>]*>true<' "$program"; then
        echo "$(basename "$program") has no manifest that asks for long paths"
        status=1
    fi
    echo "$(basename "$program"): $(echo $dlls)"
done
exit $status
