// The job framework: the cancel signal, the busy flag, the exact order of the
// finish routines, and the launchers with and without a worker. JobThreads.*
// start real threads (label "threads", run under the thread sanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/CancelSignal.h"
#include "core/JobLaunch.h"
#include "core/JobSettings.h"
#include "core/JobThread.h"
#include "platform/Platform.h"
#include "resources/resource.h"
#include "tests/support/RecordingJobDialog.h"

namespace {

// Each test starts as the program does: a non-signalled cancel event, no
// session guard, no busy job and no registered workers.
class JobFramework : public testing::Test {
protected:
    void SetUp() override {
        CreateCancelEvent();
        ResetSignal(CancelEvent);  // as created at start-up: not signalled
        guardInstalled = false;
        BusyFlag = 0;
        SetJobWorkers(nullptr, nullptr);
        ClearJobSettings(&gJobSettings);
    }
    void TearDown() override {
        SetJobWorkers(nullptr, nullptr);
        guardInstalled = false;
        BusyFlag = 0;
        gJobSettings.dialog = nullptr;
    }
};

// What a finish routine did, with the busy flag and the cancel signal as they
// stood at each dialog operation: that pins SetBusy and RequestCancel between
// the operations around them.
struct Step {
    DialogRecord record;
    int busy;
    int running;
};

class StateRecordingDialog : public RecordingJobDialog {
public:
    void Enable(int id, bool on) override {
        Note();
        RecordingJobDialog::Enable(id, on);
    }
    void Repaint() override {
        Note();
        RecordingJobDialog::Repaint();
    }
    void End() override {
        Note();
        RecordingJobDialog::End();
    }
    std::vector<Step> Steps() const {
        std::vector<DialogRecord> records = Records();
        std::vector<Step> steps;
        for (size_t i = 0; i < records.size() && i < states_.size(); ++i) {
            steps.push_back({records[i], states_[i].first, states_[i].second});
        }
        return steps;
    }

private:
    void Note() { states_.push_back({BusyFlag.load(), IsJobRunning()}); }
    std::vector<std::pair<int, int>> states_;
};

void ExpectSteps(const std::vector<Step>& expected, const std::vector<Step>& got) {
    ASSERT_EQ(expected.size(), got.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i + 1 << ": " << Describe(got[i].record));
        EXPECT_EQ(expected[i].record, got[i].record) << "expected " << Describe(expected[i].record);
        EXPECT_EQ(expected[i].busy, got[i].busy) << "BusyFlag";
        EXPECT_EQ(expected[i].running, got[i].running) << "IsJobRunning";
    }
}

}  // namespace

TEST_F(JobFramework, JobIsRunningBeforeTheFirstJob) {
    // Created non-signalled: no job has run yet, but IsJobRunning says 1.
    EXPECT_EQ(1, IsJobRunning());
}

TEST_F(JobFramework, RequestCancelTwice) {
    EXPECT_EQ(1, RequestCancel());
    EXPECT_EQ(0, IsJobRunning());
    EXPECT_EQ(0, RequestCancel());  // the finish routine of an aborted job
    EXPECT_EQ(0, IsJobRunning());
}

TEST_F(JobFramework, SetBusyStoresOnlyWithTheGuard) {
    struct Case {
        bool guard;
        int value;
        int result;
        int flagAfter;
    };
    const Case cases[] = {{false, 1, 0, 0}, {true, 1, 1, 1}, {true, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "guard " << c.guard << " value " << c.value);
        guardInstalled = c.guard;
        EXPECT_EQ(c.result, SetBusy(c.value));
        EXPECT_EQ(c.flagAfter, BusyFlag.load());
    }
}

TEST_F(JobFramework, FinishSplitJobOrder) {
    guardInstalled = true;
    SetBusy(1);
    StateRecordingDialog dialog;
    FinishSplitJob(dialog);
    ExpectSteps(
        {
            {RecEnable(IDC_SPLIT_RUN, true), 1, 1},
            {RecEnable(IDC_SPLIT_CANCEL, true), 1, 1},
            {RecEnable(IDC_SPLIT_PICK_SOURCE, true), 1, 1},
            {RecEnable(IDC_SPLIT_PICK_TARGET, true), 1, 1},
            {RecRepaint(), 1, 1},
            {RecEnable(IDC_SPLIT_MEDIA, true), 1, 1},
            {RecEnable(IDC_SPLIT_LOAD, true), 0, 1},    // after SetBusy(0)
            {RecEnable(IDC_SPLIT_ABORT, false), 0, 0},  // after RequestCancel
            {RecEnd(), 0, 0},
        },
        dialog.Steps());
    EXPECT_EQ(0, BusyFlag.load());
}

TEST_F(JobFramework, FinishRestoreJobOrder) {
    guardInstalled = true;
    SetBusy(1);
    StateRecordingDialog dialog;
    FinishRestoreJob(dialog);
    ExpectSteps(
        {
            {RecEnable(IDC_RESTORE_RUN, true), 1, 1},
            {RecEnable(IDC_RESTORE_CANCEL, true), 1, 1},
            {RecEnable(IDC_RESTORE_PICK, true), 1, 1},
            {RecEnable(IDC_RESTORE_ABORT, false), 1, 1},  // before the repaint, unlike split
            {RecRepaint(), 1, 1},
            {RecEnable(IDC_RESTORE_LOAD, true), 1, 1},
            {RecEnd(), 0, 0},  // SetBusy(0), then RequestCancel
        },
        dialog.Steps());
}

TEST_F(JobFramework, FinishAfterAbortLeavesTheSignalSet) {
    for (auto finish : {FinishSplitJob, FinishRestoreJob}) {
        ASSERT_EQ(1, RequestCancel());  // the abort button
        RecordingJobDialog dialog;
        finish(dialog);
        EXPECT_EQ(0, IsJobRunning());
        EXPECT_EQ(1, dialog.EndCount());
        ResetSignal(CancelEvent);
    }
}

// --- With threads --------------------------------------------------------

namespace {

using JobThreads = JobFramework;

// What the test worker saw; written on the worker thread, read after the join.
std::atomic<JobThread*> gWorkerSelf{nullptr};
std::atomic<JobSettings*> gWorkerSettings{nullptr};
std::atomic<int> gRunningAtStart{-1};
std::atomic<bool> gWorkerStarted{false};
std::atomic<bool> gWorkerSawCancel{false};

void ResetObservations() {
    gWorkerSelf = nullptr;
    gWorkerSettings = nullptr;
    gRunningAtStart = -1;
    gWorkerStarted = false;
    gWorkerSawCancel = false;
}

// A worker as the engines write them: busy, some work, the finish routine.
template <void (*Finish)(JobDialog&)>
void TestWorker(JobThread* self) {
    gWorkerSelf = self;
    gWorkerSettings = self->settings;
    gRunningAtStart = IsJobRunning();
    SetBusy(1);
    gWorkerStarted = true;
    SystemPlatform().Pause(50);  // a launcher that did not wait would return meanwhile
    Finish(*self->settings->dialog);
}

// A worker that runs until the abort button signals the cancel event.
void AbortableWorker(JobThread* self) {
    SetBusy(1);
    gWorkerStarted = true;
    for (int i = 0; i < 10000 && IsJobRunning(); ++i) SystemPlatform().Pause(1);
    gWorkerSawCancel = IsJobRunning() == 0;
    FinishSplitJob(*self->settings->dialog);
}

struct LauncherCase {
    const char* what;
    JobThreadProc launcher;
    JobThread* worker;
    bool split;
};
const LauncherCase kLaunchers[] = {
    {"split", SplitLauncher, &splitWorkerThread, true},
    {"restore", RestoreLauncher, &restoreWorkerThread, false},
};

}  // namespace

TEST_F(JobThreads, LauncherWithoutWorkerReturnsAtOnce) {
    for (const LauncherCase& c : kLaunchers) {
        SCOPED_TRACE(c.what);
        RecordingJobDialog dialog;
        gJobSettings.dialog = &dialog;
        RequestCancel();  // as a previous job left it
        ASSERT_TRUE(launcherThread.Start(c.launcher));
        launcherThread.WaitAndClose();
        EXPECT_EQ(nullptr, launcherThread.threadHandle);
        EXPECT_EQ(1, IsJobRunning());  // reset by the launcher; no worker signalled it
        EXPECT_EQ(&gJobSettings, c.worker->settings);
        EXPECT_EQ(nullptr, c.worker->threadHandle);
        EXPECT_TRUE(dialog.Records().empty());
    }
}

TEST_F(JobThreads, LauncherRunsTheWorkerAndWaitsForIt) {
    for (const LauncherCase& c : kLaunchers) {
        SCOPED_TRACE(c.what);
        ResetObservations();
        guardInstalled = true;
        RecordingJobDialog dialog;
        gJobSettings.dialog = &dialog;
        // Only the launcher's own worker is registered: the other one must not run.
        if (c.split) {
            SetJobWorkers(TestWorker<FinishSplitJob>, nullptr);
        } else {
            SetJobWorkers(nullptr, TestWorker<FinishRestoreJob>);
        }
        RequestCancel();
        ASSERT_TRUE(launcherThread.Start(c.launcher));
        launcherThread.WaitAndClose();

        EXPECT_EQ(c.worker, gWorkerSelf.load());
        EXPECT_EQ(&gJobSettings, gWorkerSettings.load());
        EXPECT_EQ(1, gRunningAtStart.load());  // the launcher reset the signal first
        EXPECT_EQ(1, dialog.EndCount());       // the worker had finished when the wait returned
        EXPECT_EQ(RecEnd(), dialog.Records().back());
        EXPECT_EQ(0, BusyFlag.load());
        EXPECT_EQ(0, IsJobRunning());
        EXPECT_EQ(nullptr, c.worker->threadHandle);
    }
}

TEST_F(JobThreads, AbortFromTheDialogThreadStopsTheWorker) {
    ResetObservations();
    guardInstalled = true;
    RecordingJobDialog dialog;
    gJobSettings.dialog = &dialog;
    SetJobWorkers(AbortableWorker, nullptr);
    ASSERT_TRUE(launcherThread.Start(SplitLauncher));
    for (int i = 0; i < 10000 && !gWorkerStarted; ++i) SystemPlatform().Pause(1);
    ASSERT_TRUE(gWorkerStarted.load());
    EXPECT_EQ(1, BusyFlag.load());
    EXPECT_EQ(1, RequestCancel());  // the abort button
    launcherThread.WaitAndClose();
    EXPECT_TRUE(gWorkerSawCancel.load());
    EXPECT_EQ(1, dialog.EndCount());
    EXPECT_EQ(0, BusyFlag.load());
    EXPECT_EQ(0, IsJobRunning());
}
