// A recording job dialog with the job's state at each step.
#include "tests/support/JobStepDialog.h"

#include <gtest/gtest.h>

namespace {

// Takes a snapshot of BusyFlag and IsJobRunning before the base class records an Enable, Repaint
// or End, then adds the new record's description to one running order. The signal functions are
// static and have no object to write to, so they reach the dialog created last through this
// pointer. That puts their calls in the same order as the dialog operations.
StateRecordingDialog* gCurrent = nullptr;

}  // namespace

StateRecordingDialog::StateRecordingDialog() {
    gCurrent = this;
}

StateRecordingDialog::~StateRecordingDialog() {
    // A newer dialog may have taken over the pointer; only the one still registered clears it.
    if (gCurrent == this) gCurrent = nullptr;
}

void StateRecordingDialog::Enable(int id, bool on) {
    Note();
    RecordingJobDialog::Enable(id, on);
    NoteRecord();
}

void StateRecordingDialog::Repaint() {
    Note();
    RecordingJobDialog::Repaint();
    NoteRecord();
}

void StateRecordingDialog::End() {
    Note();
    RecordingJobDialog::End();
    NoteRecord();
}

std::vector<Step> StateRecordingDialog::Steps() const {
    std::vector<DialogRecord> records = Records();
    std::vector<Step> steps;
    // Record i belongs to state i because each override notes once and records once; the shorter
    // list ends the pairing.
    for (size_t i = 0; i < records.size() && i < states_.size(); ++i) {
        steps.push_back({records[i], states_[i].first, states_[i].second});
    }
    return steps;
}

void StateRecordingDialog::Note() {
    states_.push_back({BusyFlag.load(), IsJobRunning()});
}

void StateRecordingDialog::NoteRecord() {
    // Reads the last record, so the base operation must have run first.
    order_.push_back(Describe(Records().back()));
}

int StateRecordingDialog::RecordSetBusy(int busy) {
    // Noted before the real call; with no dialog registered the call is still forwarded.
    if (gCurrent) gCurrent->order_.push_back("SetBusy(" + std::to_string(busy) + ")");
    return SetBusy(busy);
}

int StateRecordingDialog::RecordRequestCancel() {
    if (gCurrent) gCurrent->order_.push_back("RequestCancel");
    return RequestCancel();
}

const JobSignals& StateRecordingDialog::RecordingSignals() {
    static const JobSignals signals = {IsJobRunning, RecordSetBusy, RecordRequestCancel};
    return signals;
}

void ExpectSteps(const std::vector<Step>& expected, const std::vector<Step>& got) {
    // A size mismatch leaves the function here, so the loop cannot index past the end of `got`.
    ASSERT_EQ(expected.size(), got.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i + 1 << ": " << Describe(got[i].record));
        EXPECT_EQ(expected[i].record, got[i].record) << "expected " << Describe(expected[i].record);
        EXPECT_EQ(expected[i].busy, got[i].busy) << "BusyFlag";
        EXPECT_EQ(expected[i].running, got[i].running) << "IsJobRunning";
    }
}
