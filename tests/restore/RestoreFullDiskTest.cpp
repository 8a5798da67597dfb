// Restore onto a real full disk: a small tmpfs bound to a drive, as the
// temporary directory and as the manifest's directory. Each test skips with
// its reason where the machine does not let it mount one (not root, no tmpfs).
#include "tests/restore/RestoreTestSupport.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/posix/DriveTable.h"
#include "tests/support/HostFile.h"

namespace {

// A tmpfs of `bytes` mounted on a new directory, unmounted and removed again.
class SmallDisk {
public:
    explicit SmallDisk(size_t bytes) {
        char pattern[] = "/tmp/quenlo-full-XXXXXX";
        if (!mkdtemp(pattern)) {
            reason_ = std::string("mkdtemp: ") + std::strerror(errno);
            return;
        }
        dir_ = pattern;
        std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        if (mount("quenlo-full", dir_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            reason_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_ && umount(dir_.c_str()) != 0) std::fprintf(stderr, "umount %s failed\n", dir_.c_str());
        if (!dir_.empty()) rmdir(dir_.c_str());
    }
    bool Mounted() const { return mounted_; }
    const std::string& Reason() const { return reason_; }
    const std::string& Directory() const { return dir_; }

    // Fills the free space with one file, so that the next write fails.
    void Fill() const {
        FILE* filler = std::fopen((dir_ + "/filler").c_str(), "wb");
        if (!filler) return;
        std::string block(4096, 'F');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
        }
        std::fclose(filler);
    }
    std::vector<std::string> Names() const { return ListHostDirectory(dir_); }

private:
    std::string dir_;
    std::string reason_;
    bool mounted_ = false;
};

#define REQUIRE_MOUNTED(disk) \
    if (!(disk).Mounted()) GTEST_SKIP() << (disk).Reason()

// The joined file cannot be written: the message comes, the destination keeps
// its old content, and the job's folder goes with what reached it.
TEST_F(RestoreTest, FullTemporaryDirectory) {
    SmallDisk disk(64 * 1024);
    REQUIRE_MOUNTED(disk);
    ASSERT_TRUE(BindDrive('F', disk.Directory()));
    disk.Fill();
    platform.tempRoot = "F:\\";
    const std::string source = Pattern(30000);
    WriteSet("M.MKD", "OUT.BIN", 30000, 0, Cut("OUT.BIN", source, 10000));
    set.Write("OUT.BIN", "old content");
    dialog.answers = {kIdOk};

    EXPECT_EQ(0, Run("M.MKD"));
    std::vector<DialogRecord> messages = dialog.Messages();
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(RecMessage(Expected::kJoinWriteFailed, Expected::kCaptionFileOpenError, kMbIconError), messages[1])
        << Describe(messages[1]);
    EXPECT_TRUE(set.Read("OUT.BIN") == "old content");
    EXPECT_EQ((std::vector<std::string>{"filler"}), disk.Names());
    UnbindDrive('F');
}

// The destination's disk is full although the drive reported room (another
// program filled it): the move of the joined file across file systems fails,
// the old destination stays whole and the joined file is kept.
TEST_F(RestoreTest, FullDestinationForTheMove) {
    SmallDisk disk(256 * 1024);
    REQUIRE_MOUNTED(disk);
    ASSERT_TRUE(BindDrive('G', disk.Directory()));
    const std::string source = Pattern(60000);
    const std::vector<Piece> pieces = Cut("OUT.BIN", source, 20000);
    FILE* manifest = platform.OpenStream("G:\\M.MKD", "wb");
    ASSERT_NE(nullptr, manifest);
    WriteManifestHeader(manifest, "OUT.BIN", 60000, 0);
    for (const Piece& p : pieces) WriteManifestPiece(manifest, p.name.c_str());
    std::fclose(manifest);
    for (const Piece& p : pieces) ASSERT_TRUE(WriteHostFile(disk.Directory() + "/" + p.name, p.bytes)) << p.name;
    ASSERT_TRUE(WriteHostFile(disk.Directory() + "/OUT.BIN", "old content"));
    disk.Fill();
    platform.SetFreeBytes(1 << 20);
    dialog.answers = {kIdOk};

    EXPECT_EQ(0, RunPath("G:\\M.MKD", dialog));
    std::vector<DialogRecord> messages = dialog.Messages();
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(RecMessage(Expected::kMoveFailed, Expected::kCaptionError, kMbIconError), messages[1])
        << Describe(messages[1]);
    EXPECT_EQ("old content", ReadHostFile(disk.Directory() + "/OUT.BIN"));
    EXPECT_TRUE(temp.ReadKept("EXPAND.$$$") == source);
    EXPECT_EQ((std::vector<std::string>{"M.MKD", "OUT.BIN", "OUT.BIN-000.DAT", "OUT.BIN-001.DAT", "OUT.BIN-002.DAT",
                                        "filler"}),
              disk.Names());  // no partial copy left behind
    UnbindDrive('G');
}

// A compressed set passes the room check truthfully (its stored length is the
// compressed one) but expands to more than the disk holds: the failed write is
// reported, the old destination stays whole, no work file is left.
TEST_F(RestoreTest, FullDestinationForTheExpansion) {
    SmallDisk disk(512 * 1024);
    REQUIRE_MOUNTED(disk);
    ASSERT_TRUE(BindDrive('G', disk.Directory()));
    const std::string stream = ZeroCopies(17 * 61681).End();  // about 1 MB of zero bytes from 131 KB
    const std::vector<Piece> pieces = Cut("OUT.BIN", stream, 100000);
    FILE* manifest = platform.OpenStream("G:\\M.MKD", "wb");
    ASSERT_NE(nullptr, manifest);
    WriteManifestHeader(manifest, "OUT.BIN", static_cast<uint32_t>(stream.size()), 1);
    for (const Piece& p : pieces) WriteManifestPiece(manifest, p.name.c_str());
    std::fclose(manifest);
    for (const Piece& p : pieces) ASSERT_TRUE(WriteHostFile(disk.Directory() + "/" + p.name, p.bytes)) << p.name;
    ASSERT_TRUE(WriteHostFile(disk.Directory() + "/OUT.BIN", "old content"));
    dialog.answers = {kIdOk};

    EXPECT_EQ(0, RunPath("G:\\M.MKD", dialog));
    std::vector<DialogRecord> messages = dialog.Messages();
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(RecMessage(Expected::kCannotWrite, Expected::kCaptionError, kMbIconError), messages[1])
        << Describe(messages[1]);
    EXPECT_EQ("old content", ReadHostFile(disk.Directory() + "/OUT.BIN"));
    EXPECT_TRUE(temp.ReadKept("EXPAND.$$$") == stream);  // complete, for another try
    EXPECT_EQ((std::vector<std::string>{"M.MKD", "OUT.BIN", "OUT.BIN-000.DAT", "OUT.BIN-001.DAT"}), disk.Names());
    UnbindDrive('G');
}

}  // namespace
