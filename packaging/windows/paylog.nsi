; The installer of paylog for Windows, made by tools/build-windows.sh:
;   makensis -DVERSION=… -DSOURCE=<portable folder> -DOUTFILE=… -DICON=…
;            -DREMOVE_LIST=<file of Delete/RMDir lines> paylog.nsi
;
; It installs the portable folder under Program Files, where the program
; never keeps its files: it then keeps them in %APPDATA%\paylog. The
; uninstaller removes only what was installed, so the log, its backups and
; the settings stay wherever they are (also in a folder the user chose for
; the program outside Program Files, where it keeps its files beside itself).

; A 64-bit installer, as the program is: it runs where the program can
; (and under a 64-bit Wine, which cannot start 32-bit programs).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define PRODUCT "工资计算与加班记录"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\paylog"

Name "paylog ${PRODUCT}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\paylog"
; An upgrade goes where the earlier version is.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "paylog ${PRODUCT}"
VIAddVersionKey /LANG=2052 "FileDescription" "paylog ${PRODUCT} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "© 2026 paylog team"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\paylog.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "paylog"
  SetShellVarContext all
  ; The files of an earlier version go first (its own uninstaller knows
  ; them), so that none it had and this one lacks stays behind.
  IfFileExists "$INSTDIR\uninstall.exe" 0 +2
    ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\paylog.exe" "" "$INSTDIR\paylog.exe" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "paylog ${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\paylog.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "paylog team"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only the installed files and the folders they made, each folder only
; when it is empty: the user's files are never touched.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  !include "${REMOVE_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
