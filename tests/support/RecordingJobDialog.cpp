// A job dialog for tests.
#include "tests/support/RecordingJobDialog.h"

#include <sstream>

#include "core/DialogConstants.h"
#include "tests/support/TestText.h"

// Turns each dialog call into a DialogRecord and appends it to one list under a lock, so calls and
// reads may come from different threads. The queries filter a copy of that list. A message box
// gets its answer from the hook, then from the script, then from a default. The Rec helpers build
// the records a test expects, and this comparison decides whether they match.
bool DialogRecord::operator==(const DialogRecord& o) const {
    // A message box compares by what it shows; its answer is in `value`.
    bool sameValue = kind == Message || value == o.value;
    return kind == o.kind && id == o.id && sameValue && text == o.text && caption == o.caption && flags == o.flags;
}

DialogRecord RecText(int id, const std::string& text) {
    return {DialogRecord::Text, id, 0, text, "", 0};
}
DialogRecord RecEnable(int id, bool on) {
    return {DialogRecord::Enable, id, on ? 1 : 0, "", "", 0};
}
DialogRecord RecRepaint() {
    return {DialogRecord::Repaint, 0, 0, "", "", 0};
}
DialogRecord RecProgress(ProgressOp op, int value) {
    return {DialogRecord::Progress, static_cast<int>(op), value, "", "", 0};
}
DialogRecord RecMessage(const std::string& text, const std::string& caption, unsigned flags) {
    return {DialogRecord::Message, 0, 0, text, caption, flags};
}
DialogRecord RecEnd() {
    return {DialogRecord::End, 0, 0, "", "", 0};
}

std::string Describe(const DialogRecord& r) {
    // Indexed by DialogRecord::Kind, so the names must stay in the order of the enum.
    static const char* const kinds[] = {"Text", "Check", "Enable", "Repaint", "Progress", "Message", "Dump", "End"};
    std::ostringstream out;
    out << kinds[r.kind] << " id=" << r.id << " value=" << r.value;
    if (!r.text.empty()) out << " text=\"" << ToUtf8(r.text) << "\"";
    if (!r.caption.empty()) out << " caption=\"" << ToUtf8(r.caption) << "\"";
    // The switch to hex comes last, so id and value stay decimal: flags of 33 print as 0x21, and
    // zero flags are left out.
    if (r.flags) out << " flags=0x" << std::hex << r.flags;
    return out.str();
}

void RecordingJobDialog::Add(DialogRecord record) {
    std::lock_guard<std::mutex> guard(lock_);
    records_.push_back(std::move(record));
}

void RecordingJobDialog::SetText(int id, const char* text) {
    Add({DialogRecord::Text, id, 0, text ? text : "", "", 0});
}

bool RecordingJobDialog::IsChecked(int id) {
    bool on = false;
    {
        // The lock must end with this block: Add takes the same mutex, which is not recursive, and
        // would otherwise block forever.
        std::lock_guard<std::mutex> guard(lock_);
        // An id without an entry reads as unchecked, and find does not insert one.
        auto it = checked.find(id);
        on = it != checked.end() && it->second;
    }
    Add({DialogRecord::Check, id, on ? 1 : 0, "", "", 0});
    return on;
}

void RecordingJobDialog::Enable(int id, bool on) {
    Add(RecEnable(id, on));
}

void RecordingJobDialog::Repaint() {
    Add(RecRepaint());
}

void RecordingJobDialog::Progress(ProgressOp op, int value) {
    Add(RecProgress(op, value));
}

int RecordingJobDialog::Message(const char* text, const char* caption, unsigned flags) {
    DialogRecord record{DialogRecord::Message, 0, 0, text ? text : "", caption ? caption : "", flags};
    int answer = 0;
    // Called without the lock, so the hook may read Records() or push further answers; 0 means it
    // leaves the answer to the script.
    if (onMessage) answer = onMessage(record);
    if (answer == 0) {
        std::lock_guard<std::mutex> guard(lock_);
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        } else {
            // The low four bits hold the button set: 0x31 & 0x0F is 1, whatever icon bits stand
            // above it.
            answer = (flags & 0x0F) == kMbOk ? kIdOk : kIdCancel;
        }
    }
    // Recorded only now, together with its answer, so operations the hook itself performs on the
    // dialog come earlier in the list.
    record.value = answer;
    Add(record);
    return answer;
}

void RecordingJobDialog::ShowDump(const char* templateName, const char* dumpText) {
    Add({DialogRecord::Dump, 0, 0, dumpText ? dumpText : "", templateName ? templateName : "", 0});
}

void RecordingJobDialog::End() {
    Add(RecEnd());
}

std::vector<DialogRecord> RecordingJobDialog::Records() const {
    std::lock_guard<std::mutex> guard(lock_);
    return records_;
}

std::vector<DialogRecord> RecordingJobDialog::Messages() const {
    std::vector<DialogRecord> out;
    // The copy lives until the loop ends, and the lock is not held while filtering.
    for (const DialogRecord& r : Records()) {
        if (r.kind == DialogRecord::Message) out.push_back(r);
    }
    return out;
}

std::vector<std::string> RecordingJobDialog::TextsOf(int id) const {
    std::vector<std::string> out;
    for (const DialogRecord& r : Records()) {
        if (r.kind == DialogRecord::Text && r.id == id) out.push_back(r.text);
    }
    return out;
}

int RecordingJobDialog::EndCount() const {
    int n = 0;
    for (const DialogRecord& r : Records()) n += r.kind == DialogRecord::End;
    return n;
}
