// Version dialog "QUENLO_VERTION_001": ProductVersion, CompanyName and
// LegalCopyright from the version resource of Quenlo.EXE, and a contact line.
#include "ui/VersionDialog.h"

#include <vector>

#include "resources/resource.h"
#include "ui/MainWindow.h"
#include "ui/ShellTexts.h"

static void ShowVersionValue(HWND dialog, int id, std::vector<char>& block, const char* query) {
    char* value = nullptr;
    UINT length = 0;
    // A value that cannot be found leaves the field empty, not the template's placeholder.
    if (block.empty() || !VerQueryValueA(block.data(), query, reinterpret_cast<void**>(&value), &length) || !value)
        value = const_cast<char*>("");
    SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value));
}

static void OnInit(HWND dialog) {
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(kProgramFileName, &handle);
    std::vector<char> block(size, 0);
    if (!block.empty() && !GetFileVersionInfoA(kProgramFileName, 0, size, block.data())) block.clear();
    ShowVersionValue(dialog, IDC_VERSION_COMPANY, block, kQueryCompanyName);
    ShowVersionValue(dialog, IDC_VERSION_COPYRIGHT, block, kQueryLegalCopyright);
    ShowVersionValue(dialog, IDC_VERSION_PRODUCT, block, kQueryProductVersion);
}

INT_PTR CALLBACK VersionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: OnInit(dialog); return FALSE;  // FALSE: the system sets no focus
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

void OpenVersionDialog(HWND owner) {
    DialogBoxParamA(programInstance, kVersionDialogName, owner, VersionDialogProc, 0);
}
