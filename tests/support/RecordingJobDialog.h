// A job dialog for tests: records every operation in order and answers
// message boxes from a script.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/JobDialog.h"

struct DialogRecord {
    enum Kind { Text, Check, Enable, Repaint, Progress, Message, Dump, End };
    Kind kind;
    int id;             // control id (Text, Check, Enable); ProgressOp (Progress)
    int value;          // Enable: 1/0; Progress: the value; Message: the answer
    std::string text;   // Text, Message, Dump
    std::string caption;  // Message: the caption; Dump: the template name
    unsigned flags;     // Message

    bool operator==(const DialogRecord& other) const;
};

// Shorthands for expected sequences.
DialogRecord RecText(int id, const std::string& text);
DialogRecord RecEnable(int id, bool on);
DialogRecord RecRepaint();
DialogRecord RecProgress(ProgressOp op, int value);
DialogRecord RecMessage(const std::string& text, const std::string& caption, unsigned flags);
DialogRecord RecEnd();

// For failure output: one readable line (texts shown in UTF-8 where possible).
std::string Describe(const DialogRecord& record);

class RecordingJobDialog : public JobDialog {
public:
    // Answers for Message(), in order. When none is left, an OK-only box is
    // answered kIdOk and a box with a Cancel button kIdCancel.
    std::deque<int> answers;
    // Called for every message box before the answer is taken; may change
    // the world (free room on a disk) or return an answer (non-zero).
    std::function<int(const DialogRecord&)> onMessage;
    // States that IsChecked reports.
    std::map<int, bool> checked;

    void SetText(int id, const char* text) override;
    bool IsChecked(int id) override;
    void Enable(int id, bool on) override;
    void Repaint() override;
    void Progress(ProgressOp op, int value) override;
    int Message(const char* text, const char* caption, unsigned flags) override;
    void ShowDump(const char* templateName, const char* dumpText) override;
    void End() override;

    std::vector<DialogRecord> Records() const;
    // Only the message boxes, in order.
    std::vector<DialogRecord> Messages() const;
    // Every text set on control `id`, in order.
    std::vector<std::string> TextsOf(int id) const;
    int EndCount() const;

private:
    void Add(DialogRecord record);
    mutable std::mutex lock_;
    std::vector<DialogRecord> records_;
};
