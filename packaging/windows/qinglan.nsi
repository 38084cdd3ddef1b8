; The Windows installer of Qinglan (scripts/package-windows makes it with makensis). Defines given:
;   VERSION   the project's version
;   STAGE     the folder with the programs, their DLLs and plugins, as the portable zip has them
;   FILES     the include file that lists every file and folder of STAGE (Install/Uninstall macros)
;   OUTFILE   the installer to write
; Installs into Program Files\Qinglan (/D= chooses another folder), silently with /S.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Qinglan"

Name "青岚"
Caption "青岚 ${VERSION} 安装"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Qinglan"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "青岚"
VIAddVersionKey /LANG=2052 "FileDescription" "青岚 安装程序"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Copyright (c) 2026 The Qinglan developers (MIT)"

!include "${FILES}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
    SetRegView 64
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    !insertmacro InstallFiles
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\青岚.lnk" "$INSTDIR\qinglan.exe" "" "$INSTDIR\qinglan.ico" 0
    CreateShortCut "$SMPROGRAMS\青岚审核.lnk" "$INSTDIR\qinglan-office.exe" "" "$INSTDIR\qinglan-office.ico" 0
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "青岚"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\qinglan.ico"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put there, file by file: a folder given with /D= may hold other files,
; and Model\ (the department's configuration and database) stays.
Section "Uninstall"
    SetRegView 64
    SetShellVarContext all
    Delete "$SMPROGRAMS\青岚.lnk"
    Delete "$SMPROGRAMS\青岚审核.lnk"
    !insertmacro UninstallFiles
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
