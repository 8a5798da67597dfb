// Streams that fail under the engine: a full disk (/dev/full) on either
// side, and inputs whose reads fail or that deliver less than their measured
// length (stdio cookies). None of them may pass for a complete run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "lzss/BitStream.h"
#include "lzss/CoderHooks.h"
#include "lzss/EngineState.h"
#include "platform/Platform.h"
#include "platform/posix/DriveTable.h"
#include "tests/lzss/LzssFixture.h"

namespace {

// An input that serves `data` until `failAt` bytes have been read, then
// fails; its end is reported at `length` (data.size() unless told).
struct FailingInput {
    std::string data;
    // Equal to data.size() or above, it never causes an error: the input then simply ends after
    // its last byte.
    size_t failAt;
    // Only Seek uses this. A value above data.size() makes the input look longer than what Read
    // can deliver.
    size_t length;
    size_t position = 0;

    // Follows the cookie convention: -1 is a read error, 0 the end of the input, and anything else
    // the number of bytes delivered.
    static ssize_t Read(void* cookie, char* buffer, size_t size) {
        auto* self = static_cast<FailingInput*>(cookie);
        if (self->position >= self->failAt && self->position < self->data.size()) return -1;
        // A request that crosses failAt is cut there, and the error comes with the next call: with
        // failAt 100, a first request for 4096 bytes returns 100 and the second returns -1.
        size_t n = std::min({size, self->data.size() - self->position, self->failAt - self->position});
        std::memcpy(buffer, self->data.data() + self->position, n);
        self->position += n;
        return static_cast<ssize_t>(n);
    }
    static int Seek(void* cookie, off64_t* offset, int whence) {
        auto* self = static_cast<FailingInput*>(cookie);
        // SEEK_END counts from `length`, so code that measures the input by seeking to its end
        // sees the reported size, not data.size().
        off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? self->position : self->length;
        self->position = static_cast<size_t>(base + *offset);
        *offset = static_cast<off64_t>(self->position);
        return 0;
    }
    FILE* Open() {
        // The order is read, write, seek, close. Without a close function, fclose leaves this
        // object alone; the stream keeps a pointer to it, so the object must outlive the stream.
        cookie_io_functions_t functions = {Read, nullptr, Seek, nullptr};
        return fopencookie(this, "rb", functions);
    }
};

class FailingStreams : public ::testing::Test {
protected:
    FailingStreams() : cwd_(files_.drive.HostPath("")) {}

    EngineFiles files_;
    // Declared after files_ because it is built from that drive's path, and destroyed before it.
    // The dump files have relative names, so the working directory decides where they land.
    InDirectory cwd_;
};

TEST_F(FailingStreams, FullDiskUnderTheCompressedStream) {
    struct Case {
        const char* name;
        size_t size;
        EncodeResult result;
    };
    // A stream of about 1,125 bytes stays in the output block until the close. In the second case,
    // 1.25 blocks of random bytes at about 9 bits each make some 1.4 blocks, so one full block has
    // to be written during the run.
    const Case cases[] = {
        {"final write only", 1000, EncodeResult::Completed},  // the close reports it
        {"a block write during the run", kPoolSize + kPoolSize / 4, EncodeResult::WriteFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files_.drive.Write("SOURCE.DAT", RandomBytes(c.size, 31));
        FILE* source = SystemPlatform().OpenStream(files_.drive.Path("SOURCE.DAT").c_str(), "rb");
        // The platform opens only regular files: the device is attached as it is.
        BitStream* bits = AttachBitStream(std::fopen("/dev/full", "wb"));
        ASSERT_NE(nullptr, bits);
        EXPECT_EQ(c.result, EncodeToBitStream(source, bits, QuietCoderHooks(SystemPlatform())));
        // False in both cases: after a run that ended as Completed, this result is the only sign
        // that the stream was lost.
        EXPECT_FALSE(CloseBitWriter(bits));
        std::fclose(source);
    }
}

TEST_F(FailingStreams, FullDiskUnderTheExpansion) {
    struct Case {
        const char* name;
        std::string input;
        DecodeResult result;
    };
    // What counts here is the expanded size: 1,000 bytes wait for the close, while kPoolSize +
    // 1000 fill a block and force a write before the end.
    const Case cases[] = {
        {"final write only", TextLike(1000, 32), DecodeResult::Completed},
        {"a block write during the run", TextLike(kPoolSize + 1000, 33), DecodeResult::WriteFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files_.drive.Write("EXPAND.$$$", files_.PlainEncode(c.input).bytes);
        BitStream* bits = OpenBitReader(SystemPlatform(), files_.drive.Path("EXPAND.$$$").c_str());
        FILE* destination = std::fopen("/dev/full", "wb");
        ASSERT_NE(nullptr, destination);
        EXPECT_EQ(c.result, DecodeFromBitStream(bits, destination, QuietCoderHooks(SystemPlatform())));
        // The close writes the output still held in the block, so it has to come before the
        // destination is closed, and its result must be checked even after Completed.
        EXPECT_FALSE(CloseBitReader(bits));
        std::fclose(destination);
    }
}

TEST_F(FailingStreams, SourceThatFailsToReadIsNeverEncodedAsComplete) {
    // Longer than one block, so that the encoder has to come back for a second read.
    const std::string data = TextLike(kPoolSize + 5000, 34);
    struct Case {
        const char* name;
        size_t failAt;
        size_t length;
        const char* dumpFile;  // the handler's dump file
    };
    const Case cases[] = {
        {"first read fails", 0, data.size(), "Quenlo.dump"},
        {"second block fails", kPoolSize + 100, data.size(), "Quenlo_poolbuff.dump"},
        // A file that shrank since it was measured would otherwise be padded with zeros.
        {"shorter than measured", data.size(), data.size() + 3000, "Quenlo_poolbuff.dump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last two cases expect the same dump file; a leftover from the earlier one would
        // satisfy the Exists check below.
        std::remove("Quenlo.dump");
        std::remove("Quenlo_poolbuff.dump");
        FailingInput input{data, c.failAt, c.length};
        FILE* source = input.Open();
        BitStream* bits = OpenBitWriter(SystemPlatform(), files_.drive.Path("COMPRESS.$$$").c_str());
        EXPECT_EQ(EncodeResult::HandlerRan, EncodeToBitStream(source, bits, QuietCoderHooks(SystemPlatform())));
        // The output side is sound here, so the close succeeds; only the run's result tells of the
        // failed source.
        EXPECT_TRUE(CloseBitWriter(bits));
        std::fclose(source);
        EXPECT_TRUE(files_.drive.Exists(c.dumpFile));
        // Starts as true so that the check below passes only if ReadTokens itself finds no end
        // marker.
        bool complete = true;
        ReadTokens(files_.drive.Read("COMPRESS.$$$"), &complete);
        EXPECT_FALSE(complete);
    }
}

TEST_F(FailingStreams, CompressedInputThatFailsToReadIsReported) {
    // One and a half blocks of random bytes give a stream of about 1.7 blocks, so the failure at
    // kPoolSize + 10 falls inside the second input block.
    const std::string original = RandomBytes(kPoolSize + kPoolSize / 2, 35);
    const std::string stream = files_.PlainEncode(original).bytes;
    struct Case {
        const char* name;
        size_t served;  // bytes there are to read
        size_t failAt;
        DecodeResult result;
    };
    // Only a failure of the first read runs the handler; a later one counts as a stream cut short.
    // In the last case failAt lies beyond the served bytes, so the input ends early without an
    // error.
    const Case cases[] = {
        {"first read fails", stream.size(), 0, DecodeResult::HandlerRan},
        {"second block fails", stream.size(), kPoolSize + 10, DecodeResult::Truncated},
        // Zero bytes in place of the missing ones would read as an end marker.
        {"shorter than measured", stream.size() - 2, stream.size(), DecodeResult::Truncated},
    };
    // An empty file that exists only so that OpenBitReader has something to open; its stream is
    // exchanged in each case.
    files_.drive.Write("COMPRESS.$$$", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailingInput input{stream.substr(0, c.served), c.failAt, stream.size()};
        BitStream* bits = OpenBitReader(SystemPlatform(), files_.drive.Path("COMPRESS.$$$").c_str());
        ASSERT_NE(nullptr, bits);
        // The exchange has to happen before decoding starts. The file opened by OpenBitReader is
        // closed first, as nothing would refer to it afterwards.
        std::fclose(bits->stream);
        bits->stream = input.Open();
        FILE* destination = SystemPlatform().OpenStream(files_.drive.Path("OUT.DAT").c_str(), "wb");
        EXPECT_EQ(c.result, DecodeFromBitStream(bits, destination, QuietCoderHooks(SystemPlatform())));
        // Both closes come before OUT.DAT is read: the first hands over the remaining output, the
        // second flushes it to the file.
        CloseBitReader(bits);
        std::fclose(destination);
        std::string output = files_.drive.Read("OUT.DAT");
        // An empty output passes as well, which is what a failed first read leaves.
        EXPECT_TRUE(original.compare(0, output.size(), output) == 0) << "output is not a prefix of the original";
        EXPECT_LT(output.size(), original.size());
    }
}

}  // namespace
