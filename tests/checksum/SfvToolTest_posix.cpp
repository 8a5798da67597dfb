// A checksum file as written by the program, checked by cksfv against real
// piece files: SFV tools read it, and they see a damaged or missing piece.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "checksum/ChecksumFile.h"
#include "checksum/Crc32.h"
#include "tests/support/Noise.h"
#include "tests/support/ScratchDrive.h"

namespace {

bool HaveCksfv() { return std::system("command -v cksfv >/dev/null 2>&1") == 0; }

// cksfv's exit status and its output for `sfv`.
int RunCksfv(const std::string& sfv, std::string* output) {
    // The shell joins stderr to stdout, so messages on either stream reach the pipe. The single
    // quotes keep a path with spaces in one argument.
    std::string command = "cksfv -g '" + sfv + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char block[4096];
    // Reads to the end before pclose, so cksfv cannot block on a full pipe. Text is appended, so a
    // caller that reuses output must clear it first.
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, pipe)) > 0) output->append(block, got);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(SfvTool, ChecksTheWrittenFileAgainstRealPieces) {
    if (!HaveCksfv()) GTEST_SKIP() << "cksfv is not installed (Debian package cksfv, listed in ./setup)";
    ScratchDrive drive;
    ChecksumSet set;
    set.sourceName = "DATA.BIN";
    std::string source;
    for (int k = 0; k < 3; ++k) {
        // Pieces of 700000, 700000 and 12345 bytes, each from its own seed, make a source of
        // 1412345 bytes.
        std::string piece = Noise(k < 2 ? 700000 : 12345, 40 + k);
        std::string name = "DATA.BIN-00" + std::to_string(k) + ".DAT";
        drive.Write(name, piece);
        set.pieces.push_back({name, Crc32Update(0, piece.data(), piece.size())});
        source += piece;
    }
    // The pieces joined are the source itself, so the stored length equals the source length.
    set.storedLength = set.sourceLength = source.size();
    set.sourceCrc = Crc32Update(0, source.data(), source.size());
    drive.Write("DATA.SFV", FormatChecksumFile(set));

    std::string output;
    EXPECT_EQ(0, RunCksfv(drive.HostPath("DATA.SFV"), &output)) << output;

    std::string middle = drive.Read("DATA.BIN-001.DAT");
    // One flipped bit keeps the piece at 700000 bytes, so its size cannot give the damage away.
    middle[350000] ^= 0x01;
    drive.Write("DATA.BIN-001.DAT", middle);
    output.clear();
    EXPECT_NE(0, RunCksfv(drive.HostPath("DATA.SFV"), &output));
    EXPECT_NE(std::string::npos, output.find("DATA.BIN-001.DAT")) << output;

    // Piece 001 is still damaged here and fails the run by itself; finding the name of piece 002
    // in the output shows that the missing file was noticed.
    std::remove(drive.HostPath("DATA.BIN-002.DAT").c_str());
    output.clear();
    EXPECT_NE(0, RunCksfv(drive.HostPath("DATA.SFV"), &output));
    EXPECT_NE(std::string::npos, output.find("DATA.BIN-002.DAT")) << output;
}
