; The Windows installer: per user, no administrator rights, into the user's own programs folder,
; with a Start-menu shortcut and an uninstaller that removes what it installed (the player's
; settings in %APPDATA% stay). makensis -DVERSION=x.y.z -DSTAGE=folder -DOUTFILE=setup.exe
; A 64-bit installer for a 64-bit game (it also runs where only 64-bit wine is installed).
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define NAME "Solar Cockpit"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\SolarCockpit"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
InstallDirRegKey HKCU "Software\SolarCockpit" "InstallDir"
Icon "${STAGE}\solar-cockpit.ico"
UninstallIcon "${STAGE}\solar-cockpit.ico"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "FileDescription" "${NAME} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Solar Cockpit developers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\${NAME}"
  CreateShortcut "$SMPROGRAMS\${NAME}\${NAME}.lnk" "$INSTDIR\solar-cockpit.exe" "" \
    "$INSTDIR\solar-cockpit.exe" 0
  CreateShortcut "$SMPROGRAMS\${NAME}\Uninstall ${NAME}.lnk" "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "Software\SolarCockpit" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\solar-cockpit.exe"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${NAME}\${NAME}.lnk"
  Delete "$SMPROGRAMS\${NAME}\Uninstall ${NAME}.lnk"
  RMDir "$SMPROGRAMS\${NAME}"
  ; Only what the installer put there, so nothing else in a folder the user chose is lost.
  Delete "$INSTDIR\solar-cockpit.exe"
  Delete "$INSTDIR\solar-cockpit.ico"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\CREDITS.md"
  Delete "$INSTDIR\OFL.txt"
  RMDir /r "$INSTDIR\content"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINST_KEY}"
  DeleteRegKey HKCU "Software\SolarCockpit"
SectionEnd
