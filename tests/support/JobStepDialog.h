// A recording job dialog that also notes, at each dialog operation, the busy
// flag and the cancel signal as they stood, and job signals that record their
// calls in the same sequence: together they pin SetBusy and RequestCancel
// between the dialog operations around them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/CancelSignal.h"
#include "tests/support/RecordingJobDialog.h"

// One dialog operation with BusyFlag and IsJobRunning as they stood when it came.
struct Step {
    DialogRecord record;
    int busy;
    int running;
};

class StateRecordingDialog : public RecordingJobDialog {
public:
    StateRecordingDialog();
    ~StateRecordingDialog() override;

    void Enable(int id, bool on) override;
    void Repaint() override;
    void End() override;

    std::vector<Step> Steps() const;
    // Every dialog operation (as Describe shows it) and every call of the
    // signals from RecordingSignals() ("SetBusy(0)", "RequestCancel"), in order.
    std::vector<std::string> Order() const { return order_; }

    // Job signals that call the program's own and note each call in the
    // Order() of the dialog that was created last.
    static const JobSignals& RecordingSignals();

private:
    void Note();
    void NoteRecord();
    static int RecordSetBusy(int busy);
    static int RecordRequestCancel();

    std::vector<std::pair<int, int>> states_;
    std::vector<std::string> order_;
};

void ExpectSteps(const std::vector<Step>& expected, const std::vector<Step>& got);
