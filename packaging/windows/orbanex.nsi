; The Orbanex installer, for the user who runs it: no administrator's rights are asked for. The
; program, orbanex-crop and the manual go into %LOCALAPPDATA%\Programs\Orbanex (or a folder of the
; user's choice); a shortcut in the user's Start menu starts the program in Documents\Orbanex, a
; folder the user can write (its settings file lives there); the uninstall entry is the user's,
; and the uninstaller takes away what was installed. The program folder may be added to the
; user's own PATH, so that orbanex-crop runs from any command prompt; the uninstaller takes it out
; again. Silent with /S, the folder given with /D=FOLDER as for any NSIS installer, and /ADDTOPATH
; to add the folder to the PATH.
;   makensis -DVERSION=1.05 -DPROGRAM=orbanex.exe -DCROP=orbanex-crop.exe -DHELP=Orbanexhelp.chm
;            -DICON=orbanex.ico -DLICENSE=LICENSE.txt -DNOTICES=THIRD-PARTY-NOTICES.txt
;            -DCOPYRIGHT="Copyright (C) ..." -DOUTPUT=orbanex-1.04-setup.exe orbanex.nsi
; A 64-bit installer for a 64-bit program.
Target amd64-unicode
SetCompressor /SOLID lzma
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh
!include WinMessages.nsh
!include WordFunc.nsh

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
Page components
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

Section "Orbanex" ProgramSection
    SectionIn RO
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

; The user's PATH is read as at most NSIS_MAX_STRLEN - 1 characters here: one that long may have
; been cut short, and is left as it is, never written back shorter; the user is told.
!define /math LONGEST_PATH ${NSIS_MAX_STRLEN} - 1
!macro PathTooLong PATH VERDICT
    StrLen ${VERDICT} "${PATH}"
    IntCmp ${VERDICT} ${LONGEST_PATH} +3 0 +3
    StrCpy ${VERDICT} 0
    Goto +2
    StrCpy ${VERDICT} 1
!macroend

Section /o "Add the program folder to my PATH (for orbanex-crop)" PathSection
    ReadRegStr $0 HKCU "Environment" "Path"
    !insertmacro PathTooLong $0 $1
    ${If} $1 == 1
        DetailPrint "Your PATH is too long to change here; add $INSTDIR to it yourself."
        IfSilent +2
        MessageBox MB_OK|MB_ICONINFORMATION "Your PATH is too long to change here; add $INSTDIR to it yourself."
        Return
    ${EndIf}
    ${If} $0 == ""
        StrCpy $2 "$INSTDIR"
    ${Else}
        ${WordAdd} "$0" ";" "+$INSTDIR" $2
    ${EndIf}
    WriteRegExpandStr HKCU "Environment" "Path" "$2"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "AddedToPath" 1
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
SectionEnd

Function .onInit
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/ADDTOPATH" $R1
    IfErrors +2
    !insertmacro SelectSection ${PathSection}
FunctionEnd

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
    ; The program folder comes out of the PATH it was added to, the rest of it kept as it was.
    ReadRegDWORD $3 HKCU "${UNINSTALL_KEY}" "AddedToPath"
    ${If} $3 == 1
        ReadRegStr $0 HKCU "Environment" "Path"
        !insertmacro PathTooLong $0 $1
        ${If} $1 == 0
            ${un.WordAdd} "$0" ";" "-$INSTDIR" $2
            ${If} $2 == ""
                DeleteRegValue HKCU "Environment" "Path"
            ${Else}
                WriteRegExpandStr HKCU "Environment" "Path" "$2"
            ${EndIf}
            SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
        ${EndIf}
    ${EndIf}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
