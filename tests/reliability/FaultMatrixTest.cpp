// The fault matrix: every operation a split or a restore makes on the
// platform (each open, read, write, seek, close, rename, deletion, check and
// free-space query, counted by FaultPlatform) is made to fail in turn, once
// and from then on, for split and restore, compressed and not, onto a fresh
// destination and over the files of an earlier run. After every run:
//   - a success holds the right result (the set restores to the source; the
//     restored file is the source);
//   - the source is never changed (the file split; the set restored);
//   - a file the user had is untouched or correctly replaced, and no manifest
//     is left that restores to anything but the old or the new bytes;
//   - nothing stays outside the job's own folder but the files of the set and
//     the destination, except a file whose deletion the fault refused.
// Pieces are small (--size), so that a set of several pieces takes a few
// hundred operations and the whole matrix runs in seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/CancelSignal.h"
#include "core/DialogConstants.h"
#include "core/JobSettings.h"
#include "platform/Platform.h"
#include "platform/posix/DriveTable.h"
#include "resources/resource.h"
#include "restore/RestoreEngine.h"
#include "split/SplitEngine.h"
#include "tests/support/FaultPlatform.h"
#include "tests/support/Noise.h"
#include "tests/support/RecordingJobDialog.h"
#include "tests/support/ScratchDrive.h"

namespace {

using Names = std::vector<std::string>;

constexpr uint32_t kPieceSize = 4096;

// Text that compresses to a few pieces, and noise that does not compress.
std::string Compressible(size_t size, unsigned seed) {
    std::string text;
    for (unsigned i = 0; text.size() < size; ++i) {
        text += "record " + std::to_string((i * 7919u + seed) % 1000) + " of the matrix; ";
        if (i % 5 == 0) text += Noise(13, seed + i);
    }
    text.resize(size);
    return text;
}

// Answers as a user who wants the job done: OK to a question, Cancel to a
// disk prompt (a Retry would ask for ever when the query keeps failing).
int Answer(const DialogRecord& record) {
    unsigned buttons = record.flags & 0x0F;
    return buttons == kMbRetryCancel ? kIdCancel : kIdOk;
}

struct Files {
    std::vector<std::pair<std::string, std::string>> entries;  // name, bytes (sorted by name)
    bool operator==(const Files& o) const { return entries == o.entries; }
};

Files Snapshot(const ScratchDrive& drive) {
    Files files;
    for (const std::string& name : drive.List()) files.entries.push_back({name, drive.Read(name)});
    return files;
}

class FaultMatrix : public ::testing::Test {
protected:
    void SetUp() override {
        CreateCancelEvent();
        SetTempDrive('W');
    }

    // Restores the set at T:\SET.MKD into a copy of its folder, with the real
    // platform; returns 1 with the restored bytes in *restored. Without its
    // checksum file when `asAnOlderProgram`: a program that knows only the
    // manifest must not be misled either.
    int TrialRestore(std::string* restored, bool asAnOlderProgram = false) {
        ScratchDrive copy('C');
        for (const std::string& name : set_.List()) {
            if (asAnOlderProgram && name == "SET.SFV") continue;
            copy.Write(name, set_.Read(name));
        }
        std::remove(copy.HostPath("DATA.BIN").c_str());
        JobSettings settings{};
        std::strncpy(settings.sourcePath, "C:\\SET.MKD", kTextSize - 1);
        settings.staleChecksums = StaleChecksums::Fail;
        RecordingJobDialog dialog;
        dialog.onMessage = Answer;
        ResetSignal(CancelEvent);
        int ok = RunRestoreJob(settings, dialog, SystemPlatform(), 0, kProgramJobSignals);
        if (ok) *restored = copy.Read("DATA.BIN");
        return ok;
    }

    // Names left in T: and W: that no invariant allows: anything in W: but a
    // job folder, anything in T: beyond `allowed`, unless its deletion was refused.
    Names Strays(const Names& allowed, const FaultPlatform& platform) {
        Names strays;
        std::vector<std::string> refused = platform.RefusedRemovals();
        auto wasRefused = [&](const std::string& drivePath) {
            return std::find(refused.begin(), refused.end(), drivePath) != refused.end();
        };
        for (const std::string& name : set_.List()) {
            if (std::find(allowed.begin(), allowed.end(), name) != allowed.end()) continue;
            if (wasRefused("T:\\" + name)) continue;
            strays.push_back("T:\\" + name);
        }
        for (const std::string& name : temp_.List()) {
            if (name.rfind("quenlo-", 0) == 0) continue;  // a job's own folder, kept or not removed
            strays.push_back("W:\\" + name);
        }
        return strays;
    }

    void ClearDrives() {
        for (const ScratchDrive* drive : {&set_, &temp_}) {
            std::system(("rm -rf '" + drive->HostPath("") + "'* 2>/dev/null").c_str());
        }
    }

    ScratchDrive source_{'S'};
    ScratchDrive set_{'T'};
    ScratchDrive temp_{'W'};
};

struct SplitCase {
    const char* what;
    bool compress;
    bool overOlderSet;
};

TEST_F(FaultMatrix, SplitNeverReportsAFalseSuccessNorMixesSets) {
    const std::string source = Compressible(5 * kPieceSize + 1000, 1) + Noise(3 * kPieceSize, 2);
    // The older set has as many pieces of the same lengths: a mix of its
    // pieces and the new ones would pass every length check.
    const std::string older = Compressible(5 * kPieceSize + 1000, 3) + Noise(3 * kPieceSize, 6);
    const SplitCase cases[] = {
        {"plain, fresh destination", false, false},
        {"compressed, fresh destination", true, false},
        {"plain, over an older set", false, true},
        {"compressed, over an older set", true, true},
    };
    source_.Write("DATA.BIN", source);
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The older set, written once by a clean split, restored to each run's start.
        Files olderSet;
        if (c.overOlderSet) {
            ClearDrives();
            source_.Write("DATA.BIN", older);
            JobSettings settings{};
            std::strncpy(settings.sourcePath, "S:\\DATA.BIN", kTextSize - 1);
            std::strncpy(settings.targetPath, "T:\\SET.MKD", kTextSize - 1);
            settings.pieceSize = kPieceSize;
            RecordingJobDialog dialog;
            dialog.checked[IDC_SPLIT_COMPRESS] = false;
            ResetSignal(CancelEvent);
            ASSERT_EQ(SplitEnding::Success, RunSplitJob(settings, dialog, SystemPlatform(), 0, kProgramJobSignals));
            olderSet = Snapshot(set_);
            source_.Write("DATA.BIN", source);
        }
        Names olderNames;
        for (const auto& entry : olderSet.entries) olderNames.push_back(entry.first);

        auto run = [&](FaultPlatform& platform, SplitEnding* ending) {
            ClearDrives();
            for (const auto& entry : olderSet.entries) set_.Write(entry.first, entry.second);
            JobSettings settings{};
            std::strncpy(settings.sourcePath, "S:\\DATA.BIN", kTextSize - 1);
            std::strncpy(settings.targetPath, "T:\\SET.MKD", kTextSize - 1);
            settings.pieceSize = kPieceSize;
            RecordingJobDialog dialog;
            dialog.checked[IDC_SPLIT_COMPRESS] = c.compress;
            dialog.checked[IDC_SPLIT_FAST] = true;
            dialog.onMessage = Answer;
            ResetSignal(CancelEvent);
            *ending = RunSplitJob(settings, dialog, platform, 0, kProgramJobSignals);
        };

        FaultPlatform counting;
        SplitEnding ending;
        run(counting, &ending);
        ASSERT_EQ(SplitEnding::Success, ending);
        const uint64_t operations = counting.Operations();
        const Files newSet = Snapshot(set_);
        // A compressed form the encoder could not finish is dropped and the
        // source cut as it is: the pieces of either form may be there.
        Names allowed = olderNames;
        for (const auto& entry : newSet.entries) allowed.push_back(entry.first);
        for (size_t k = 0; k * kPieceSize < source.size(); ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "DATA.BIN-%03zu.DAT", k);
            allowed.push_back(name);
        }
        std::string restored;
        ASSERT_EQ(1, TrialRestore(&restored));
        ASSERT_TRUE(restored == source);

        int failures = 0, successes = 0;
        for (bool fromThenOn : {false, true}) {
            for (uint64_t n = 1; n <= operations; ++n) {
                SCOPED_TRACE((fromThenOn ? "from operation " : "at operation ") + std::to_string(n));
                FaultPlatform platform;
                platform.FailAt(n, fromThenOn);
                run(platform, &ending);
                ASSERT_TRUE(platform.Injected());
                ASSERT_EQ(source, source_.Read("DATA.BIN")) << "the source changed";
                if (ending == SplitEnding::Success) {
                    ++successes;
                    ASSERT_EQ(1, TrialRestore(&restored)) << "a success whose set does not restore";
                    ASSERT_TRUE(restored == source) << "a success whose set restores to other bytes";
                } else {
                    ++failures;
                    // Whatever is left restores to the old bytes, or not at all. A
                    // program that knows no checksum file is safe only when the
                    // take-back could delete what it moved; when the fault refused
                    // that, the checksum file is what stops a mix.
                    const bool takenBack = platform.RefusedRemovals().empty();
                    for (bool asAnOlderProgram : {false, true}) {
                        if (asAnOlderProgram && !takenBack) continue;
                        if (set_.Exists("SET.MKD") && TrialRestore(&restored, asAnOlderProgram)) {
                            ASSERT_TRUE(c.overOlderSet && restored == older)
                                << "a mixed set restores" << (asAnOlderProgram ? " without its checksum file" : "");
                        }
                    }
                }
                ASSERT_EQ(Names{}, Strays(allowed, platform));
            }
        }
        std::printf("[ matrix   ] split %s: %llu operations, %d failed runs, %d successes\n", c.what,
                    static_cast<unsigned long long>(operations), failures, successes);
        EXPECT_GT(failures, 0);
    }
}

struct RestoreCase {
    const char* what;
    bool compress;
    bool overExistingFile;
};

TEST_F(FaultMatrix, RestoreNeverReportsAFalseSuccessNorLosesTheUsersFile) {
    const std::string source = Compressible(5 * kPieceSize + 1000, 4) + Noise(3 * kPieceSize, 5);
    const std::string usersFile = "the user's own DATA.BIN, older than the set";
    const RestoreCase cases[] = {
        {"plain, fresh destination", false, false},
        {"compressed, fresh destination", true, false},
        {"plain, over an existing file", false, true},
        {"compressed, over an existing file", true, true},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearDrives();
        source_.Write("DATA.BIN", source);
        {
            JobSettings settings{};
            std::strncpy(settings.sourcePath, "S:\\DATA.BIN", kTextSize - 1);
            std::strncpy(settings.targetPath, "T:\\SET.MKD", kTextSize - 1);
            settings.pieceSize = kPieceSize;
            RecordingJobDialog dialog;
            dialog.checked[IDC_SPLIT_COMPRESS] = c.compress;
            dialog.checked[IDC_SPLIT_FAST] = true;
            ResetSignal(CancelEvent);
            ASSERT_EQ(SplitEnding::Success, RunSplitJob(settings, dialog, SystemPlatform(), 0, kProgramJobSignals));
        }
        const Files theSet = Snapshot(set_);
        Names allowed = {"DATA.BIN"};
        for (const auto& entry : theSet.entries) allowed.push_back(entry.first);

        auto run = [&](FaultPlatform& platform) {
            ClearDrives();
            for (const auto& entry : theSet.entries) set_.Write(entry.first, entry.second);
            if (c.overExistingFile) set_.Write("DATA.BIN", usersFile);
            JobSettings settings{};
            std::strncpy(settings.sourcePath, "T:\\SET.MKD", kTextSize - 1);
            RecordingJobDialog dialog;
            dialog.onMessage = Answer;
            ResetSignal(CancelEvent);
            return RunRestoreJob(settings, dialog, platform, 0, kProgramJobSignals);
        };
        auto theSetIsUntouched = [&] {
            for (const auto& entry : theSet.entries) {
                if (!set_.Exists(entry.first) || set_.Read(entry.first) != entry.second) return false;
            }
            return true;
        };

        FaultPlatform counting;
        ASSERT_EQ(1, run(counting));
        ASSERT_TRUE(set_.Read("DATA.BIN") == source);
        const uint64_t operations = counting.Operations();

        int failures = 0, successes = 0;
        for (bool fromThenOn : {false, true}) {
            for (uint64_t n = 1; n <= operations; ++n) {
                SCOPED_TRACE((fromThenOn ? "from operation " : "at operation ") + std::to_string(n));
                FaultPlatform platform;
                platform.FailAt(n, fromThenOn);
                int ok = run(platform);
                ASSERT_TRUE(platform.Injected());
                ASSERT_TRUE(theSetIsUntouched()) << "the set restored from changed";
                if (ok) {
                    ++successes;
                    ASSERT_TRUE(set_.Read("DATA.BIN") == source) << "a success with the wrong bytes";
                } else {
                    ++failures;
                    if (set_.Exists("DATA.BIN")) {
                        std::string now = set_.Read("DATA.BIN");
                        ASSERT_TRUE(now == source || (c.overExistingFile && now == usersFile))
                            << "the destination holds neither the old nor the restored bytes";
                    } else {
                        ASSERT_FALSE(c.overExistingFile) << "the user's file is gone";
                    }
                }
                ASSERT_EQ(Names{}, Strays(allowed, platform));
            }
        }
        std::printf("[ matrix   ] restore %s: %llu operations, %d failed runs, %d successes\n", c.what,
                    static_cast<unsigned long long>(operations), failures, successes);
        EXPECT_GT(failures, 0);
    }
}

}  // namespace
