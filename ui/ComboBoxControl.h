// Combo box wrapper: one combo box of a dialog, filled without duplicates,
// with a status code for the outcome of its last operation.
#pragma once

#include <windows.h>

#include <cstdint>

// Status codes of the last operation.
constexpr int32_t kComboAdded = 1000;          // AddItemText, AddUnique: the text was added
constexpr int32_t kComboAddFailed = 1001;      // CB_ADDSTRING or CB_SETITEMDATA answered CB_ERR
constexpr int32_t kComboEmptyText = 1002;      // AddUnique: the text is empty
constexpr int32_t kComboTextTooLong = 1003;    // AddUnique: longer than 256 bytes
constexpr int32_t kComboDuplicate = 1004;      // AddUnique: an item begins with the text
constexpr int32_t kComboSelected = 1300;       // Select: the selection was set
constexpr int32_t kComboSelectFailed = 1301;   // Select: CB_SETCURSEL answered CB_ERR
constexpr int32_t kComboAttached = 1400;       // Attach: bound to the control
constexpr int32_t kComboNoControl = 1401;      // Attach: the dialog has no such control
constexpr int32_t kComboFound = 1500;          // Find: an item was found
constexpr int32_t kComboNotFound = 1501;       // Find: no item was found
constexpr int32_t kComboHasSelection = 1600;   // GetSelection: an item is selected
constexpr int32_t kComboNoSelection = 1601;    // GetSelection: nothing is selected
constexpr int32_t kComboDataSet = 1800;        // SetItemData: the item data was set
constexpr int32_t kComboDataFailed = 1801;     // SetItemData: CB_SETITEMDATA answered CB_ERR
constexpr int32_t kComboUnbound = 9999;        // AddUnique: not bound to a window

// An unbound object (no window) touches no window: Find, Select, GetSelection
// and SetItemData report their failure codes, Enable returns 0.
struct ComboBoxControl {
    int32_t controlId;  // 0 when not bound
    int32_t itemCount;  // texts added through AddUnique since the last Attach
    int32_t status;     // status code of the last operation that sets one
    HWND window;        // null when not bound

    // Binds to control `id` of `dialog`: 1, or 0 with status 1401.
    int32_t Attach(HWND dialog, int32_t id);
    // Adds `text` unless it is empty, longer than 256 bytes or the prefix of
    // an item (case-insensitive), then selects item 0. 1 when added, else 0.
    int32_t AddUnique(const char* text);
    // Adds `text` without the duplicate test. 1 when added, else 0.
    int32_t AddItemText(const char* text);
    // The index of the first item that begins with `text`, or -1.
    int32_t Find(const char* text);
    // Makes item `index` the selection: 1, or 0 (index -1 clears it).
    int32_t Select(int32_t index);
    // The index of the selected item, or 0 when nothing is selected.
    int32_t GetSelection();
    // Stores `value` as the data of item `index`: 1, or 0.
    int32_t SetItemData(int32_t index, int32_t value);
    // Enables (flag non-zero) or disables the box; EnableWindow's result.
    int32_t Enable(int32_t flag);
};

