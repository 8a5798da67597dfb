// The guarded steps: a failure inside any of them runs its handler (the dump
// files and the dump dialog) and ends the run without an end marker; pools
// that cannot be allocated end it before anything is written.
#include <gtest/gtest.h>

#include "lzss/EngineFault.h"
#include "lzss/EngineState.h"
#include "resources/resource.h"
#include "tests/lzss/LzssFixture.h"

namespace {

const char kWindowMessage[] = "COMPRESS BUFF=";

// What a handler left: the dump dialog's window and the dump files.
struct HandlerTrace {
    std::vector<std::string> dumps;  // template name, line end, dump text
    bool firstReadDump, poolBuffDump, poolDataDump;
};

class Guards : public ::testing::Test {
protected:
    Guards() : log_(-1), cwd_(files_.drive.HostPath("")) {}
    ~Guards() override {
        DisarmEngineFault();
        files_.dialog = nullptr;
    }

    HandlerTrace Trace() {
        return {log_.dumps, files_.drive.Exists("Quenlo.dump"), files_.drive.Exists("Quenlo_poolbuff.dump"),
                files_.drive.Exists("Quenlo_pooldata.dump")};
    }
    void Arm(FaultSite site, uint32_t occurrence) {
        for (const char* name : {"Quenlo.dump", "Quenlo_poolbuff.dump", "Quenlo_pooldata.dump"})
            std::remove(files_.drive.HostPath(name).c_str());
        log_.dumps.clear();
        log_.texts.clear();
        files_.dialog = &log_;
        ArmEngineFault(site, occurrence);
    }
    // The window bytes of the dump dialog's text.
    std::string DumpedWindow(const HandlerTrace& trace) {
        if (trace.dumps.size() != 1) return "";
        EXPECT_EQ(0u, trace.dumps[0].rfind("MESSAGE_BOX\n", 0));
        std::string bytes = DumpRowBytes(trace.dumps[0]);
        EXPECT_EQ(0u, bytes.rfind(kWindowMessage, 0));
        return bytes.substr(sizeof kWindowMessage - 1);
    }

    EngineFiles files_;
    TextLog log_;
    InDirectory cwd_;
};

// The window after `produced` bytes of data have been stored from position 1.
std::string WindowAfter(const std::string& data, size_t produced) {
    std::string window(4096, '\0');
    for (size_t j = produced > 4096 ? produced - 4096 : 0; j < produced; ++j) window[(1 + j) % 4096] = data[j];
    return window;
}

TEST_F(Guards, EveryEncoderStepEndsTheRunThroughItsHandler) {
    const std::string input = TextLike(6000, 21);
    struct Case {
        FaultSite site;
        uint32_t occurrence;
        const char* name;
    };
    const Case cases[] = {
        {FaultSite::EncodeFirstRead, 1, "first read"},
        {FaultSite::EncodeLiteralFlag, 1, "flag of the first literal"},
        {FaultSite::EncodeLiteralByte, 30, "byte of a literal"},
        {FaultSite::EncodeCopyFlag, 5, "flag of a copy"},
        {FaultSite::EncodeCopyFields, 200, "fields of a copy"},
        {FaultSite::EncodeAdvance, 5000, "an advance after the window wrapped"},
        {FaultSite::EncodeEnd, 1, "end marker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arm(c.site, c.occurrence);
        EncodeRun run = files_.Encode(input);
        EXPECT_EQ(EncodeResult::HandlerRan, run.result);
        EXPECT_FALSE(EngineFaultArmed()) << "the step was never reached";
        bool complete = true;
        ReadTokens(run.stream, &complete);
        EXPECT_FALSE(complete) << "an end marker after the handler";

        HandlerTrace trace = Trace();
        ASSERT_EQ(1u, trace.dumps.size());
        std::string window = DumpedWindow(trace);
        ASSERT_EQ(4096u, window.size());
        bool firstRead = c.site == FaultSite::EncodeFirstRead;
        EXPECT_EQ(firstRead, trace.firstReadDump);
        EXPECT_EQ(!firstRead, trace.poolBuffDump);
        EXPECT_EQ(!firstRead, trace.poolDataDump);
        if (firstRead) {
            EXPECT_EQ(std::string(4096, '\0'), window);
        }
        if (c.site == FaultSite::EncodeAdvance) {
            // Before advance n the window holds the first 17 + n - 1 bytes.
            EXPECT_TRUE(WindowAfter(input, 17 + c.occurrence - 1) == window);
        }
    }
}

TEST_F(Guards, EncoderDumpFilesShowThePoolsAtTheFailure) {
    const std::string input = TextLike(3000, 22);
    Arm(FaultSite::EncodeAdvance, 2500);
    EncodeRun run = files_.Encode(input);
    ASSERT_EQ(EncodeResult::HandlerRan, run.result);

    std::string inputFile = files_.drive.Read("Quenlo_poolbuff.dump");
    EXPECT_NE(std::string::npos, inputFile.find(" HEX NO. | 0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F  |"))
        << "the dump file starts with its header";
    std::string inputDump = DumpRowBytes(inputFile);
    std::string expectedInput = "POOLBUFF DUMP =[" + input + std::string(kPoolSize - input.size(), '\0') + "]";
    EXPECT_TRUE(expectedInput == inputDump) << "input dump of " << inputDump.size() << " bytes";

    // The output block holds the whole bytes written so far, then zeros; the
    // close adds the partial byte.
    std::string outputDump = DumpRowBytes(files_.drive.Read("Quenlo_pooldata.dump"));
    std::string written = run.stream.substr(0, run.stream.size() - 1);
    std::string expectedOutput = "POOLDATA DUMP =[" + written + std::string(kPoolSize - written.size(), '\0') + "]";
    EXPECT_TRUE(expectedOutput == outputDump || "POOLDATA DUMP =[" + run.stream +
                                                        std::string(kPoolSize - run.stream.size(), '\0') + "]" ==
                                                    outputDump);
}

TEST_F(Guards, EveryDecoderStepEndsTheRunThroughItsHandler) {
    // Six a: a literal, then a copy of five; handlers show the window with
    // the bytes produced before the failing one.
    const std::string stream("\xB0\x80\x04\xC0\x00", 5);
    struct Case {
        FaultSite site;
        uint32_t occurrence;
        const char* name;
        size_t producedBefore;
    };
    const Case cases[] = {
        {FaultSite::DecodeFirstRead, 1, "first read", 0},
        {FaultSite::DecodeLiteral, 1, "the literal", 0},
        {FaultSite::DecodeCopyByte, 3, "third byte of the copy", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arm(c.site, c.occurrence);
        DecodeRun run = files_.Decode(stream);
        EXPECT_EQ(DecodeResult::HandlerRan, run.result);
        EXPECT_EQ(std::string(c.producedBefore, 'a'), run.output);  // reaches the destination at the close
        HandlerTrace trace = Trace();
        EXPECT_EQ(c.site == FaultSite::DecodeFirstRead, trace.firstReadDump);
        EXPECT_EQ(c.site != FaultSite::DecodeFirstRead, trace.poolDataDump);
        EXPECT_TRUE(WindowAfter(std::string(6, 'a'), c.producedBefore) == DumpedWindow(trace));
        EXPECT_TRUE(log_.texts.empty()) << "no final text after a handler";
    }
}

TEST_F(Guards, DecoderRebuildsItsWindowAfterAWholeOutputBlock) {
    // The decoder copies from its output; the window a dump shows is rebuilt
    // from it, also across the wrap and after the first 2 MiB were written.
    const std::string input = TextLike(kPoolSize + 50000, 23);
    const std::string stream = files_.PlainEncode(input).bytes;
    bool complete = false;
    std::vector<Token> tokens = ReadTokens(stream, &complete);
    uint32_t literal = 0;
    uint64_t producedBefore = 0;
    for (const Token& t : tokens) {
        if (t.kind != Token::Literal) continue;
        ++literal;
        producedBefore = t.produced;
        if (t.produced > kPoolSize + 10000) break;
    }
    Arm(FaultSite::DecodeLiteral, literal);
    DecodeRun run = files_.Decode(stream);
    ASSERT_EQ(DecodeResult::HandlerRan, run.result);
    EXPECT_EQ(producedBefore, run.output.size());
    EXPECT_TRUE(WindowAfter(input, producedBefore) == DumpedWindow(Trace()));
    std::string outputDump = DumpRowBytes(files_.drive.Read("Quenlo_pooldata.dump"));
    std::string inBlock = input.substr(kPoolSize, producedBefore - kPoolSize);
    EXPECT_TRUE("POOLDATA DUMP =[" + inBlock + std::string(kPoolSize - inBlock.size(), '\0') + "]" == outputDump);
}

TEST_F(Guards, PoolsThatCannotBeAllocatedEndTheRunAtOnce) {
    Arm(FaultSite::PoolAllocation, 1);
    EncodeRun encoded = files_.Encode("abcabc");
    EXPECT_EQ(EncodeResult::NoPools, encoded.result);
    EXPECT_EQ("", encoded.stream);
    Arm(FaultSite::PoolAllocation, 1);
    DecodeRun decoded = files_.Decode("\xB0\x80\x00");
    EXPECT_EQ(DecodeResult::NoPools, decoded.result);
    EXPECT_EQ("", decoded.output);
    EXPECT_TRUE(log_.texts.empty());
    EXPECT_TRUE(log_.dumps.empty());
}

}  // namespace
