; The Orbanex installer: the program, orbanex-crop and the manual into a folder of the user's
; choice, a Start-menu shortcut that starts the program in a folder the user can write (its
; settings file lives there), and an uninstaller that takes away what was installed. Silent with
; /S, the folder given with /D=FOLDER as for any NSIS installer.
;   makensis -DVERSION=1.04 -DPROGRAM=orbanex.exe -DCROP=orbanex-crop.exe -DHELP=Orbanexhelp.chm
;            -DICON=orbanex.ico -DOUTPUT=orbanex-1.04-setup.exe orbanex.nsi
; A 64-bit installer for a 64-bit program.
Target amd64-unicode
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orbanex"

Name "Orbanex ${VERSION}"
OutFile "${OUTPUT}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\Orbanex"
RequestExecutionLevel admin
ShowInstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Orbanex"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "/oname=orbanex.exe" "${PROGRAM}"
    File "/oname=orbanex-crop.exe" "${CROP}"
    File "/oname=Orbanexhelp.chm" "${HELP}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The shortcut starts the program in the folder it is made from.
    CreateDirectory "$DOCUMENTS\Orbanex"
    SetOutPath "$DOCUMENTS\Orbanex"
    CreateDirectory "$SMPROGRAMS\Orbanex"
    CreateShortcut "$SMPROGRAMS\Orbanex\Orbanex.lnk" "$INSTDIR\orbanex.exe"
    CreateShortcut "$SMPROGRAMS\Orbanex\Uninstall Orbanex.lnk" "$INSTDIR\uninstall.exe"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Orbanex"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Orbanex developers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orbanex.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The settings file is the program's own; the start folder goes only when nothing else is kept
; there.
Section "Uninstall"
    SetShellVarContext current
    Delete "$INSTDIR\orbanex.exe"
    Delete "$INSTDIR\orbanex-crop.exe"
    Delete "$INSTDIR\Orbanexhelp.chm"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Orbanex\Orbanex.lnk"
    Delete "$SMPROGRAMS\Orbanex\Uninstall Orbanex.lnk"
    RMDir "$SMPROGRAMS\Orbanex"
    Delete "$DOCUMENTS\Orbanex\orbanex.cfg"
    RMDir "$DOCUMENTS\Orbanex"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
