// The job framework: the cancel signal, the busy flag, and the generic launch
// step with and without a worker, on a kind of job the framework has never
// heard of. JobThreads.* start real threads (label "threads", run under the
// thread sanitizer). The split and restore jobs' launchers and finish
// routines are tested beside them (tests/split, tests/restore).
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "core/CancelSignal.h"
#include "core/JobDialog.h"
#include "core/JobLaunch.h"
#include "core/JobSettings.h"
#include "core/JobThread.h"
#include "platform/Platform.h"
#include "tests/support/JobStepDialog.h"
#include "tests/support/JobGlobalsFixture.h"
#include "tests/support/RecordingJobDialog.h"

namespace {

// Each test starts as the program does: a non-signalled cancel event, no
// session guard, no busy job.
class JobFramework : public JobGlobalsFixture {};

// Events are never destroyed: the ones a test set aside stay reachable here.
std::vector<PlatformEvent*>& gRetiredEvents = *new std::vector<PlatformEvent*>;

}  // namespace

TEST_F(JobFramework, JobIsRunningBeforeTheFirstJob) {
    // The event as CreateCancelEvent makes it, not as SetUp left it: created
    // non-signalled, so no job has run yet but IsJobRunning says 1.
    gRetiredEvents.push_back(CancelEvent);
    CancelEvent = nullptr;
    CreateCancelEvent();
    EXPECT_NE(nullptr, CancelEvent);
    EXPECT_EQ(1, IsJobRunning());
    // Created once: a second call keeps the event and its state.
    PlatformEvent* created = CancelEvent;
    RequestCancel();
    CreateCancelEvent();
    EXPECT_EQ(created, CancelEvent);
    EXPECT_EQ(0, IsJobRunning());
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

TEST_F(JobFramework, ProgramSignalsAreTheProgramsOwn) {
    guardInstalled = true;
    EXPECT_EQ(1, kProgramJobSignals.keepRunning());
    EXPECT_EQ(1, kProgramJobSignals.setBusy(1));
    EXPECT_EQ(1, BusyFlag.load());
    EXPECT_EQ(1, kProgramJobSignals.requestCancel());
    EXPECT_EQ(0, IsJobRunning());
    EXPECT_EQ(0, kProgramJobSignals.keepRunning());
}

// --- With threads --------------------------------------------------------
//
// A third kind of job, defined here only: the framework launches it as it
// launches split and restore, through its own launcher, worker record and
// finish routine.

namespace {

using JobThreads = JobFramework;

constexpr int kCheckRun = 3001;    // the stand-in job's "run" button
constexpr int kCheckAbort = 3002;  // its abort button
constexpr int kCheckInfo = 3003;   // its progress text

JobThread checkWorkerThread;

// What the stand-in worker saw; written on the worker thread, read after the join.
std::atomic<JobThread*> gWorkerSelf{nullptr};
std::atomic<JobSettings*> gWorkerSettings{nullptr};
std::atomic<int> gRunningAtStart{-1};
std::atomic<bool> gWorkerStarted{false};
std::atomic<bool> gWorkerSawCancel{false};
std::atomic<bool> gRunUntilAborted{false};

void ResetObservations() {
    gWorkerSelf = nullptr;
    gWorkerSettings = nullptr;
    gRunningAtStart = -1;
    gWorkerStarted = false;
    gWorkerSawCancel = false;
    gRunUntilAborted = false;
}

void FinishCheckJob(JobDialog& dialog, const JobSignals& signals) {
    dialog.Enable(kCheckRun, true);
    signals.setBusy(0);
    signals.requestCancel();
    dialog.Enable(kCheckAbort, false);
    dialog.End();
}

// The stand-in engine: its dialog and signals are its parameters.
void RunCheckJob(const JobSettings& settings, JobDialog& dialog, const JobSignals& signals) {
    signals.setBusy(1);
    dialog.Enable(kCheckRun, false);
    gWorkerStarted = true;
    if (gRunUntilAborted) {
        for (int i = 0; i < 10000 && signals.keepRunning(); ++i) SystemPlatform().Pause(1);
        gWorkerSawCancel = signals.keepRunning() == 0;
    } else {
        SystemPlatform().Pause(50);  // a launcher that did not wait would return meanwhile
    }
    dialog.SetText(kCheckInfo, settings.sourcePath);
    FinishCheckJob(dialog, signals);
}

// Its worker's thread entry reads the program-wide values, as the real ones do.
void CheckWorker(JobThread* self) {
    gWorkerSelf = self;
    gWorkerSettings = self->settings;
    gRunningAtStart = IsJobRunning();
    RunCheckJob(*self->settings, *gJobSettings.dialog, kProgramJobSignals);
}

void CheckLauncher(JobThread*) {
    LaunchJobWorker(checkWorkerThread, CheckWorker);
}

void LauncherWithoutWorker(JobThread*) {
    LaunchJobWorker(checkWorkerThread, nullptr);
}

}  // namespace

TEST_F(JobThreads, LauncherWithoutWorkerReturnsAtOnce) {
    RecordingJobDialog dialog;
    gJobSettings.dialog = &dialog;
    checkWorkerThread.settings = nullptr;
    RequestCancel();  // as a previous job left it
    ASSERT_TRUE(launcherThread.Start(LauncherWithoutWorker));
    launcherThread.WaitAndClose();
    EXPECT_EQ(nullptr, launcherThread.threadHandle);
    EXPECT_EQ(1, IsJobRunning());  // reset by the launcher; no worker signalled it
    EXPECT_EQ(&gJobSettings, checkWorkerThread.settings);
    EXPECT_EQ(nullptr, checkWorkerThread.threadHandle);
    EXPECT_TRUE(dialog.Records().empty());
}

TEST_F(JobThreads, AThirdKindOfJobRunsThroughTheFramework) {
    ResetObservations();
    guardInstalled = true;
    RecordingJobDialog dialog;
    gJobSettings.dialog = &dialog;
    std::strcpy(gJobSettings.sourcePath, "A:\\SET.MKD");
    RequestCancel();
    ASSERT_TRUE(launcherThread.Start(CheckLauncher));
    launcherThread.WaitAndClose();

    EXPECT_EQ(&checkWorkerThread, gWorkerSelf.load());
    EXPECT_EQ(&gJobSettings, gWorkerSettings.load());
    EXPECT_EQ(1, gRunningAtStart.load());  // the launcher reset the signal first
    EXPECT_EQ(1, dialog.EndCount());       // the worker had finished when the wait returned
    EXPECT_EQ((std::vector<DialogRecord>{RecEnable(kCheckRun, false), RecText(kCheckInfo, "A:\\SET.MKD"),
                                         RecEnable(kCheckRun, true), RecEnable(kCheckAbort, false), RecEnd()}),
              dialog.Records());
    EXPECT_EQ(0, BusyFlag.load());
    EXPECT_EQ(0, IsJobRunning());
    EXPECT_EQ(nullptr, checkWorkerThread.threadHandle);
}

TEST_F(JobThreads, AbortFromTheDialogThreadStopsTheWorker) {
    ResetObservations();
    gRunUntilAborted = true;
    guardInstalled = true;
    RecordingJobDialog dialog;
    gJobSettings.dialog = &dialog;
    ASSERT_TRUE(launcherThread.Start(CheckLauncher));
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
