; The Windows installer: the runnable folder that scripts/windows writes, with Start-menu entries
; for the three windows and an uninstaller, for the user alone or for all users.
;   /CurrentUser  into the user's own programs folder (%LOCALAPPDATA%\Programs), the user's Start
;                 menu and HKCU; no administrator rights. The default for a user who is no
;                 administrator, who is then asked nothing.
;   /AllUsers     into Program Files, the Start menu of all users and HKLM; the default for an
;                 administrator.
; makensis -INPUTCHARSET UTF8 -DFOLDER=... -DOUTFILE=... -DVERSION=... -DFILES=... -DREMOVALS=...
; installer.nsi, where FILES and REMOVALS are the files of the folder, as scripts/windows lists
; them, to install and to remove.
; A 64-bit installer for the 64-bit programs: it writes Program Files and the registry's 64-bit view.
Target amd64-unicode
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\pmprep"
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR pmprep
!define MULTIUSER_USE_PROGRAMFILES64
; The uninstaller finds the mode of its install in the hive the install wrote.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!include MultiUser.nsh

Name "pmprep ${VERSION}"
OutFile "${OUTFILE}"
ShowInstDetails show
ShowUninstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; The programs write their files (TEST.DAT, RESULT.DAT) where they start, so they start in the
; user's own folder, as from a Linux menu.
!macro Entry name program
  StrCpy $OUTDIR "%USERPROFILE%"
  CreateShortCut "$SMPROGRAMS\pmprep\${name}.lnk" "$INSTDIR\bin\${program}.exe" "" \
    "$INSTDIR\share\icons\${program}.ico"
!macroend

Section
  ; A user's programs folder may not be there yet; the uninstaller removes it again only then.
  ${GetParent} "$INSTDIR" $0
  ${IfNot} ${FileExists} "$0\*.*"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "MadeParentFolder" "$0"
  ${EndIf}
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\pmprep"
  !insertmacro Entry "Prověrka znalostí" testrunner
  !insertmacro Entry "Překlad výrazů" preklad
  !insertmacro Entry "Výsledky školních zkoušek" vysledky
  ; SHCTX: HKLM for all users, HKCU for the user alone, as SetShellVarContext chose.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "pmprep"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "pmprep developers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$MultiUser.InstallMode"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
    '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Exactly what the install put there: its files one by one, then its folders if nothing else is
; left in them.
Section "Uninstall"
  Delete "$SMPROGRAMS\pmprep\Prověrka znalostí.lnk"
  Delete "$SMPROGRAMS\pmprep\Překlad výrazů.lnk"
  Delete "$SMPROGRAMS\pmprep\Výsledky školních zkoušek.lnk"
  RMDir "$SMPROGRAMS\pmprep"
  !include "${REMOVALS}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "MadeParentFolder"
  ${If} $0 != ""
    RMDir "$0"
  ${EndIf}
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
