// The split job on the job framework: the exact order of its finish routine,
// and its launcher, which starts the real split worker on the settings the
// dialog filled (SplitJobThreads.* start real threads).
#include <gtest/gtest.h>

#include <cstring>

#include "core/CancelSignal.h"
#include "core/JobSettings.h"
#include "core/JobThread.h"
#include "platform/Platform.h"
#include "resources/resource.h"
#include "split/SplitLaunch.h"
#include "tests/support/JobStepDialog.h"
#include "tests/support/JobGlobalsFixture.h"
#include "tests/support/RecordingJobDialog.h"

namespace {

class SplitJobLaunch : public JobGlobalsFixture {};
using SplitJobThreads = SplitJobLaunch;

}  // namespace

TEST_F(SplitJobLaunch, FinishSplitJobOrder) {
    guardInstalled = true;
    SetBusy(1);
    StateRecordingDialog dialog;
    FinishSplitJob(dialog, StateRecordingDialog::RecordingSignals());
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
    std::vector<std::string> order = dialog.Order();
    ASSERT_EQ(11u, order.size());
    EXPECT_EQ("SetBusy(0)", order[6]);
    EXPECT_EQ(Describe(RecEnable(IDC_SPLIT_LOAD, true)), order[7]);
    EXPECT_EQ("RequestCancel", order[8]);
    EXPECT_EQ(0, BusyFlag.load());
}

TEST_F(SplitJobLaunch, FinishAfterAbortLeavesTheSignalSet) {
    ASSERT_EQ(1, RequestCancel());  // the abort button
    RecordingJobDialog dialog;
    FinishSplitJob(dialog, kProgramJobSignals);
    EXPECT_EQ(0, IsJobRunning());
    EXPECT_EQ(1, dialog.EndCount());
}

// The launcher starts the split worker on splitWorkerThread with gJobSettings
// and its dialog, and waits for it: a source that cannot be opened ends the
// job with its message, through the finish routine.
TEST_F(SplitJobThreads, LauncherRunsTheSplitWorkerAndWaitsForIt) {
    guardInstalled = true;
    RecordingJobDialog dialog;
    gJobSettings.dialog = &dialog;
    std::strcpy(gJobSettings.sourcePath, "S:\\NO_SUCH.BIN");
    std::strcpy(gJobSettings.targetPath, "T:\\NO_SUCH.MKD");
    pauseMilliseconds = 0;
    RequestCancel();  // as a previous job left it
    ASSERT_TRUE(launcherThread.Start(SplitLauncher));
    launcherThread.WaitAndClose();

    EXPECT_EQ(&gJobSettings, splitWorkerThread.settings);
    EXPECT_EQ(nullptr, splitWorkerThread.threadHandle);
    std::vector<DialogRecord> records = dialog.Records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(RecEnable(IDC_SPLIT_MEDIA, false), records.front()) << Describe(records.front());
    EXPECT_EQ(1u, dialog.Messages().size());
    EXPECT_EQ(1, dialog.EndCount());
    EXPECT_EQ(RecEnd(), records.back());
    EXPECT_EQ(0, BusyFlag.load());
    EXPECT_EQ(0, IsJobRunning());
}
