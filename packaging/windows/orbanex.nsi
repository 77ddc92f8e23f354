; The Orbanex installer, for the user who runs it: no administrator's rights are asked for. The
; program, orbanex-crop and the manual go into %LOCALAPPDATA%\Programs\Orbanex (or a folder of the
; user's choice); a shortcut in the user's Start menu starts the program in Documents\Orbanex, a
; folder the user can write (its settings file lives there); the uninstall entry is the user's,
; and the uninstaller takes away what was installed. Silent with /S, the folder given with
; /D=FOLDER as for any NSIS installer.
;   makensis -DVERSION=1.04 -DPROGRAM=orbanex.exe -DCROP=orbanex-crop.exe -DHELP=Orbanexhelp.chm
;            -DICON=orbanex.ico -DLICENSE=LICENSE.txt -DNOTICES=THIRD-PARTY-NOTICES.txt
;            -DCOPYRIGHT="Copyright (C) ..." -DOUTPUT=orbanex-1.04-setup.exe orbanex.nsi
; A 64-bit installer for a 64-bit program.
Target amd64-unicode
SetCompressor /SOLID lzma
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orbanex"

Name "Orbanex ${VERSION}"
OutFile "${OUTPUT}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Orbanex"
RequestExecutionLevel user
ShowInstDetails show

; The version Windows shows in the installer's properties, and in the uninstaller's, made from it.
VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "Orbanex"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "The Orbanex developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}, MIT licence"
VIAddVersionKey /LANG=1033 "FileDescription" "Orbanex ${VERSION} setup"

; The licence first, to be read before anything is installed; then where.
LicenseText "Orbanex is free software under the MIT licence. Press I Agree to go on." "I Agree"
LicenseData "${LICENSE}"
Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; A running program cannot be deleted, so a file that will not go says the program is running:
; the user is asked to close it, and a silent uninstall fails with status 2, leaving everything,
; its uninstall entry included, in place.
!macro WaitUntilClosed FILE
    ClearErrors
    Delete "${FILE}"
    IfErrors 0 +5
    IfSilent +2
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Orbanex is running. Close it, then press Retry." IDRETRY -4
    SetErrorLevel 2
    Quit
!macroend

Section "Orbanex"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "/oname=orbanex.exe" "${PROGRAM}"
    File "/oname=orbanex-crop.exe" "${CROP}"
    File "/oname=Orbanexhelp.chm" "${HELP}"
    File "/oname=LICENSE.txt" "${LICENSE}"
    File "/oname=THIRD-PARTY-NOTICES.txt" "${NOTICES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The shortcut starts the program in the folder it is made from.
    CreateDirectory "$DOCUMENTS\Orbanex"
    SetOutPath "$DOCUMENTS\Orbanex"
    CreateDirectory "$SMPROGRAMS\Orbanex"
    CreateShortcut "$SMPROGRAMS\Orbanex\Orbanex.lnk" "$INSTDIR\orbanex.exe"
    CreateShortcut "$SMPROGRAMS\Orbanex\Uninstall Orbanex.lnk" "$INSTDIR\uninstall.exe"

    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Orbanex"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Orbanex developers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orbanex.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The settings file and the region and element-set choices beside it are the program's own, and go
; alike; the start folder goes only when nothing else is kept there.
Section "Uninstall"
    SetShellVarContext current
    !insertmacro WaitUntilClosed "$INSTDIR\orbanex.exe"
    !insertmacro WaitUntilClosed "$INSTDIR\orbanex-crop.exe"
    Delete "$INSTDIR\Orbanexhelp.chm"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Orbanex\Orbanex.lnk"
    Delete "$SMPROGRAMS\Orbanex\Uninstall Orbanex.lnk"
    RMDir "$SMPROGRAMS\Orbanex"
    Delete "$DOCUMENTS\Orbanex\orbanex.cfg"
    Delete "$DOCUMENTS\Orbanex\orbanex-region.cfg"
    Delete "$DOCUMENTS\Orbanex\orbanex-tle.cfg"
    RMDir "$DOCUMENTS\Orbanex"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
