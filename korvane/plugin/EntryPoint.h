// The plug-in's face towards the host: the exported entry point, the DLL entry, the command
// "KORVANE" and the lifetime of the one modeless main dialog.
#pragma once

#include "stdafx.h"

class CKorvaneDlg;

// The one main dialog while its window exists; null otherwise.
extern CKorvaneDlg* g_pMainDlg;
// Set by the command, cleared by the dialog's close handlers; 0 or 1.
extern BYTE g_bDialogActive;
// This module as an MFC extension module; its instance is the dialogs' resource source.
extern CAcExtensionModule g_extensionModule;

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);
extern "C" int acrxGetApiVersion();
extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved);

void InitApplication();
void UnloadApplication();
// The function of the command "KORVANE" (group "ASDK_REBAR").
void MainCommand();
// TRUE when the dialog existed already, else the result of creating its window.
BOOL OpenMainDialog();
// TRUE when there is no dialog, else the result of destroying its window.
BOOL CloseMainDialog();
// Asks " -- No/<Yes>:  " after the prompt; false only for an answer of No.
bool AskYesNo(const ACHAR* pszPrompt);
