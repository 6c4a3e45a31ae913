; The Windows installer of Belvo (the window, Belvo.exe, with a Start-menu entry) and belvo-rec,
; built on Linux by makensis (packaging/windows/CMakeLists.txt passes RELEASE, VERSION, STAGE,
; the folder of the files to install, and OUTFILE).
; It installs into Program Files\Belvo and registers an uninstaller with Windows. It changes
; no PATH: NSIS has no clean way to edit it, and a half-edited PATH is worse than none.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Belvo"

Name "Belvo ${RELEASE}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Belvo"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; The Start-menu entry is every user's, as the installation is.
!define START_MENU_FOLDER "$SMPROGRAMS\Belvo"

Section
    SetOutPath "$INSTDIR"
    File "${STAGE}/Belvo.exe"
    File "${STAGE}/belvo-rec.exe"
    File "${STAGE}/README.md"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    SetShellVarContext all
    CreateDirectory "${START_MENU_FOLDER}"
    CreateShortcut "${START_MENU_FOLDER}\Belvo.lnk" "$INSTDIR\Belvo.exe"

    SetRegView 64
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Belvo ${RELEASE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ; Only what the installer put there: the folder stays if the user keeps files in it.
    Delete "$INSTDIR\Belvo.exe"
    Delete "$INSTDIR\belvo-rec.exe"
    Delete "$INSTDIR\README.md"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    SetShellVarContext all
    Delete "${START_MENU_FOLDER}\Belvo.lnk"
    RMDir "${START_MENU_FOLDER}"

    SetRegView 64
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
