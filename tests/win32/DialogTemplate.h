// Reading an extended dialog template (DLGTEMPLATEEX) as a module holds it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

constexpr WORD kButtonClass = 0x0080;  // predefined class atoms of a template
constexpr WORD kStaticClass = 0x0082;

struct DialogItem {
    int id;              // -1 for labels
    WORD classAtom;      // 0 when the class is given by name
    std::wstring text;
    short x, y, cx, cy;  // dialog units
    DWORD style;
    std::wstring className = L"";  // when given by name
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring caption;
    WORD pointSize = 0;
    std::wstring typeface;
    std::vector<DialogItem> items;
};

// Parses `bytes` (an RT_DIALOG resource); false when it is not an extended
// template or is cut short.
bool ParseDialogTemplate(const std::string& bytes, DialogTemplate* out);
