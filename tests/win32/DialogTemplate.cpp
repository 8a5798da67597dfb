// Reading an extended dialog template (DLGTEMPLATEEX) as a module holds it.
#include "tests/win32/DialogTemplate.h"

#include <cstring>

namespace {

// Turns the bytes of an extended dialog template into a DialogTemplate, with a bounds check in
// each typed read. ParseDialogTemplate drives one Reader from front to back, so the order of its
// calls is the layout of the format. A read that would pass the end returns zero and clears ok_,
// which nothing sets again, so the parser need not test every field.
class Reader {
public:
    // Keeps a reference, so the string must outlive the reader.
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }

    template <typename T>
    T Get() {
        T value{};
        if (at_ + sizeof value > bytes_.size()) {
            ok_ = false;
            return value;
        }
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    std::wstring String() {
        std::wstring text;
        // A failed Get returns zero, so a text that is cut off ends the loop too.
        while (ok_) {
            wchar_t c = static_cast<wchar_t>(Get<WORD>());
            if (!c) break;
            text += c;
        }
        return text;
    }
    // A name or an ordinal (0xFFFF followed by the number).
    void NameOrOrdinal(std::wstring* name, WORD* ordinal) {
        // A first word of 0 means neither name nor number; it is consumed, and *name keeps its old
        // value.
        WORD first = Get<WORD>();
        *ordinal = 0;
        if (first == 0xFFFF) {
            *ordinal = Get<WORD>();
        } else if (first != 0) {
            *name = static_cast<wchar_t>(first) + String();
        }
    }
    // Rounds the offset from the start: 50 becomes 52, and 52 stays.
    void AlignTo4() { at_ = (at_ + 3) & ~static_cast<size_t>(3); }
    void Skip(size_t n) { at_ += n; }

private:
    const std::string& bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace

// On false *out may be partly filled. Items are appended, so pass a fresh one.
bool ParseDialogTemplate(const std::string& bytes, DialogTemplate* out) {
    Reader r(bytes);
    if (r.Get<WORD>() != 1 || r.Get<WORD>() != 0xFFFF) return false;
    r.Get<DWORD>();  // help id
    out->exStyle = r.Get<DWORD>();
    out->style = r.Get<DWORD>();
    WORD count = r.Get<WORD>();
    out->x = r.Get<short>();
    out->y = r.Get<short>();
    out->cx = r.Get<short>();
    out->cy = r.Get<short>();
    std::wstring ignoredName;
    WORD ignoredOrdinal;
    r.NameOrOrdinal(&ignoredName, &ignoredOrdinal);  // menu
    r.NameOrOrdinal(&ignoredName, &ignoredOrdinal);  // class
    out->caption = r.String();
    if (out->style & (DS_SETFONT | DS_SHELLFONT)) {
        out->pointSize = r.Get<WORD>();
        r.Get<WORD>();  // weight
        r.Get<BYTE>();  // italic
        r.Get<BYTE>();  // character set
        out->typeface = r.String();
    }
    // Testing ok() stops a shortened template from adding empty items up to its stated count.
    for (WORD i = 0; i < count && r.ok(); ++i) {
        DialogItem item{};
        r.AlignTo4();
        r.Get<DWORD>();  // help id
        r.Get<DWORD>();  // extended style
        item.style = r.Get<DWORD>();
        item.x = r.Get<short>();
        item.y = r.Get<short>();
        item.cx = r.Get<short>();
        item.cy = r.Get<short>();
        item.id = static_cast<int>(r.Get<DWORD>());
        r.NameOrOrdinal(&item.className, &item.classAtom);
        WORD textOrdinal;
        r.NameOrOrdinal(&item.text, &textOrdinal);
        r.Skip(r.Get<WORD>());  // creation data
        out->items.push_back(item);
    }
    return r.ok();
}
