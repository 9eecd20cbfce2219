; The Windows installer: the runnable folder that scripts/windows writes goes to Program Files,
; with Start-menu entries for the three windows and an uninstaller.
; makensis -INPUTCHARSET UTF8 -DFOLDER=... -DOUTFILE=... -DVERSION=... installer.nsi
; A 64-bit installer for the 64-bit programs: it writes Program Files and the registry's 64-bit view.
Target amd64-unicode
SetCompressor /SOLID lzma

Name "pmprep ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\pmprep"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\pmprep"

; A menu entry for every user. The programs write their files (TEST.DAT, RESULT.DAT) where they
; start, so they start in the user's own folder, as from a Linux menu.
!macro Entry name program
  StrCpy $OUTDIR "%USERPROFILE%"
  CreateShortCut "$SMPROGRAMS\pmprep\${name}.lnk" "$INSTDIR\bin\${program}.exe" "" \
    "$INSTDIR\share\icons\${program}.ico"
!macroend

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${FOLDER}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\pmprep"
  !insertmacro Entry "Prověrka znalostí" testrunner
  !insertmacro Entry "Překlad výrazů" preklad
  !insertmacro Entry "Výsledky školních zkoušek" vysledky
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "pmprep"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "pmprep developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there: the folders of the installation and of the menu entries.
Section "Uninstall"
  SetShellVarContext all
  RMDir /r "$SMPROGRAMS\pmprep"
  RMDir /r "$INSTDIR\bin"
  RMDir /r "$INSTDIR\share"
  RMDir /r "$INSTDIR\translations"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
