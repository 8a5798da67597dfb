// The restore job on the job framework: the exact order of its finish
// routine, and its launcher, which starts the real restore worker on the
// settings the dialog filled (RestoreJobThreads.* start real threads).
#include <gtest/gtest.h>

#include <cstring>

#include "core/CancelSignal.h"
#include "core/DialogConstants.h"
#include "core/JobSettings.h"
#include "core/JobThread.h"
#include "platform/Platform.h"
#include "resources/resource.h"
#include "restore/RestoreLaunch.h"
#include "tests/support/JobStepDialog.h"
#include "tests/support/JobGlobalsFixture.h"
#include "tests/support/RecordingJobDialog.h"

namespace {

class RestoreJobLaunch : public JobGlobalsFixture {};
using RestoreJobThreads = RestoreJobLaunch;

}  // namespace

TEST_F(RestoreJobLaunch, FinishRestoreJobOrder) {
    guardInstalled = true;
    SetBusy(1);
    StateRecordingDialog dialog;
    FinishRestoreJob(dialog, StateRecordingDialog::RecordingSignals());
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
    std::vector<std::string> order = dialog.Order();
    ASSERT_EQ(9u, order.size());
    EXPECT_EQ("SetBusy(0)", order[6]);
    EXPECT_EQ("RequestCancel", order[7]);
}

TEST_F(RestoreJobLaunch, FinishAfterAbortLeavesTheSignalSet) {
    ASSERT_EQ(1, RequestCancel());  // the abort button
    RecordingJobDialog dialog;
    FinishRestoreJob(dialog, kProgramJobSignals);
    EXPECT_EQ(0, IsJobRunning());
    EXPECT_EQ(1, dialog.EndCount());
}

// The launcher starts the restore worker on restoreWorkerThread with
// gJobSettings and its dialog, and waits for it: a manifest that cannot be
// opened ends the job with its message, through the finish routine.
TEST_F(RestoreJobThreads, LauncherRunsTheRestoreWorkerAndWaitsForIt) {
    guardInstalled = true;
    RecordingJobDialog dialog;
    gJobSettings.dialog = &dialog;
    std::strcpy(gJobSettings.sourcePath, "Q:\\NO_SUCH.MKD");
    pauseMilliseconds = 0;
    RequestCancel();  // as a previous job left it
    ASSERT_TRUE(launcherThread.Start(RestoreLauncher));
    launcherThread.WaitAndClose();

    EXPECT_EQ(&gJobSettings, restoreWorkerThread.settings);
    EXPECT_EQ(nullptr, restoreWorkerThread.threadHandle);
    std::vector<DialogRecord> records = dialog.Records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(RecEnable(IDC_RESTORE_LOAD, false), records.front()) << Describe(records.front());
    std::vector<DialogRecord> messages = dialog.Messages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(RecMessage("ﾌｧｲﾙがｵｰﾌﾟﾝできません", "ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ", kMbIconError), messages[0])
        << Describe(messages[0]);
    EXPECT_EQ(1, dialog.EndCount());
    EXPECT_EQ(RecEnd(), records.back());
    EXPECT_EQ(0, BusyFlag.load());
    EXPECT_EQ(0, IsJobRunning());
}
