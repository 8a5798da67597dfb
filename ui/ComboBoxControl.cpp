// Combo box wrapper: one combo box of a dialog, filled without duplicates.
#include "ui/ComboBoxControl.h"

#include <cstring>

#include "core/PathHelpers.h"

namespace {

// Keeps one dialog combo box and its bookkeeping together: Attach binds the window and resets the
// count, after which AddUnique checks a text, searches for it, appends it, tags it with the
// control id and selects the first item. The steps share one status field, so a later step
// overwrites the code of an earlier one.
constexpr size_t kCopyLimit = 300;    // texts are judged by their first 300 bytes
constexpr size_t kUniqueLimit = 256;  // AddUnique's own length test
constexpr size_t kFindLimit = 256;    // Find searches with at most 256 bytes

}  // namespace

int32_t ComboBoxControl::Attach(HWND dialog, int32_t id) {
    controlId = 0;
    itemCount = 0;
    status = 0;
    window = GetDlgItem(dialog, id);
    if (!window) {
        status = kComboNoControl;
        return 0;
    }
    status = kComboAttached;
    controlId = id;
    return 1;
}

int32_t ComboBoxControl::AddUnique(const char* text) {
    char work[kCopyLimit + 1] = {};
    // The buffer is zeroed and one byte longer than the limit, so a cut text still ends in zero. A
    // 400-byte text becomes 300 bytes and still fails the length test below.
    if (text) std::strncpy(work, text, kCopyLimit);
    if (work[0] == '\0') {
        status = kComboEmptyText;
        return 0;
    }
    if (std::strlen(work) > kUniqueLimit) {
        status = kComboTextTooLong;
        return 0;
    }
    if (!window) {
        status = kComboUnbound;
        return 0;
    }
    // The search matches prefixes: with "ABC" listed, "AB" is refused, while "ABCD" is added.
    if (Find(work) != -1) {
        status = kComboDuplicate;
        return 0;
    }
    if (!AddItemText(work)) {
        status = kComboAddFailed;
        return 0;
    }
    // The lists are unsorted and only AddUnique fills them, so the new item is at itemCount.
    if (!SetItemData(itemCount, controlId)) {
        status = kComboAddFailed;
        return 0;
    }
    if (!Select(0)) return 0;
    ++itemCount;
    // Set last because Find, SetItemData and Select have each left their own code in status.
    status = kComboAdded;
    return 1;
}

int32_t ComboBoxControl::AddItemText(const char* text) {
    if (!IsReadableText(text, kUniqueLimit)) return 0;
    char work[kCopyLimit + 1] = {};
    std::strncpy(work, text, kCopyLimit);
    if (std::strlen(work) >= kUniqueLimit) return 0;
    if (SendMessageA(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(work)) == CB_ERR) {
        status = kComboAddFailed;
        return 0;
    }
    status = kComboAdded;
    return 1;
}

int32_t ComboBoxControl::Find(const char* text) {
    char work[kFindLimit + 1] = {};
    if (text) std::strncpy(work, text, kFindLimit);
    // An unbound wrapper finds nothing: SendMessage to no window would answer 0, a false hit.
    LRESULT index = window ? SendMessageA(window, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(work))
                           : CB_ERR;
    if (index == CB_ERR) {
        status = kComboNotFound;
        return -1;
    }
    status = kComboFound;
    return static_cast<int32_t>(index);
}

int32_t ComboBoxControl::Select(int32_t index) {
    // CB_SETCURSEL answers CB_ERR for index -1 although it clears the selection, so that call
    // returns 0 with kComboSelectFailed.
    LRESULT result = window ? SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(index), 0) : CB_ERR;
    if (result == CB_ERR) {
        status = kComboSelectFailed;
        return 0;
    }
    status = kComboSelected;
    return 1;
}

int32_t ComboBoxControl::GetSelection() {
    LRESULT index = window ? SendMessageA(window, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (index == CB_ERR) {
        status = kComboNoSelection;
        // 0 is also the index of the first item; only status tells the two cases apart.
        return 0;
    }
    status = kComboHasSelection;
    return static_cast<int32_t>(index);
}

int32_t ComboBoxControl::SetItemData(int32_t index, int32_t value) {
    LRESULT result = window ? SendMessageA(window, CB_SETITEMDATA, static_cast<WPARAM>(index), value) : CB_ERR;
    if (result == CB_ERR) {
        status = kComboDataFailed;
        return 0;
    }
    status = kComboDataSet;
    return 1;
}

int32_t ComboBoxControl::Enable(int32_t flag) {
    if (!window) return 0;
    // EnableWindow reports whether the window was disabled before, so 0 does not mean failure.
    return EnableWindow(window, flag ? TRUE : FALSE);
}
