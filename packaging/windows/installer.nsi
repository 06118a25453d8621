; The Windows installer, built by tools/package_windows:
;   makensis -DVERSION=1.0 -DVERSION4=1.0.0.0 -DFILES=folder -DICON=vipsor.ico -DOUTFILE=setup.exe installer.nsi
; FILES holds vipsor.exe, mapa.txt, README.txt and LICENSE.txt. It installs
; them into Program Files\Vipsor, with a Start-menu entry that starts the
; game in that folder, where it reads mapa.txt, and an entry in Apps (Add or
; Remove Programs) with the game's icon and version.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; No file times in the installer: the same commit gives the same bytes.
SetDateSave off
ManifestDPIAware true
; Program Files and the entry in Apps are the whole machine's.
RequestExecutionLevel admin

!include FileFunc.nsh
!include LogicLib.nsh

!define NAME "Vipsor!!!"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vipsor"
!define SHORTCUT "$SMPROGRAMS\${NAME}.lnk"

Name "${NAME}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\Vipsor"
ShowInstDetails show

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=0 "ProductName" "${NAME}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${NAME} ${VERSION} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "The Vipsor developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 the Vipsor developers, MIT License"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "admin"
    MessageBox MB_ICONSTOP|MB_OK "${NAME} is installed for everyone on this computer, which needs an administrator."
    SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "${FILES}\vipsor.exe"
  File "${FILES}\mapa.txt"
  File "${FILES}\README.txt"
  File "${FILES}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; A shortcut starts in the output folder set when it is made: the game's.
  SetShellVarContext all
  CreateShortcut "${SHORTCUT}" "$INSTDIR\vipsor.exe" "" "$INSTDIR\vipsor.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vipsor.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Vipsor developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section Uninstall
  SetShellVarContext all
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\vipsor.exe"
  Delete "$INSTDIR\mapa.txt"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
