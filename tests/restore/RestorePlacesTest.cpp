// Where a restore looks for pieces and where it writes, on real files: a set
// beside a manifest in a folder with a '.', sets written by earlier versions
// into the folder before that '.', pieces in further folders, a folder to
// restore into, and a piece found nowhere with the front end's question.
#include "tests/restore/RestoreTestSupport.h"

#include <filesystem>
#include <functional>

#include "restore/PieceLocator.h"
#include "restore/RestorePlaces.h"

namespace {

// Gives up after running `before`, as q at the terminal does.
class GivingUp : public PieceQuestion {
public:
    std::function<void()> before = [] {};
    int asked = 0;
    bool AskForPiece(const char*, std::string*) override {
        ++asked;
        before();
        return false;
    }
};

std::vector<std::string> Utf8(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const std::string& text : texts) out.push_back(ToUtf8(text));
    return out;
}

class RestorePlacesTest : public RestoreTest {
protected:
    ScratchDrive other{'R'};  // --pieces
    ScratchDrive out{'O'};    // --output
    std::vector<std::string> roots;  // the drives whose room was checked

    void SetUp() override {
        RestoreTest::SetUp();
        for (const char* folder : {"sets.v2", "data.v2", "A.B"}) std::filesystem::create_directory(set.HostPath(folder));
        std::filesystem::create_directory(out.HostPath("A.B"));
        platform.diskFree = [this](const char* root, DiskFigures* f) {
            roots.push_back(root);
            *f = {1, 512, 100000, 100000};
            return true;
        };
    }

    // Writes the manifest at set.Path(manifest) and piece k into folders[k].
    std::string WriteSpread(const std::string& manifest, const std::string& name,
                            const std::vector<std::string>& folders) {
        const std::string source = Pattern(1000 * folders.size(), 5);
        std::vector<Piece> pieces = Cut(name, source, 1000);
        WriteSet(manifest, name, static_cast<uint32_t>(source.size()), 0, pieces, false);
        for (size_t k = 0; k < pieces.size(); ++k) WriteAt(folders[k] + pieces[k].name, pieces[k].bytes);
        return source;
    }

    void WriteAt(const std::string& windowsPath, const std::string& bytes) {
        FILE* file = platform.OpenStream(windowsPath.c_str(), "wb");
        ASSERT_NE(nullptr, file) << ToUtf8(windowsPath);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    std::string ReadAt(const std::string& windowsPath) {
        std::string bytes;
        if (FILE* file = platform.OpenStream(windowsPath.c_str(), "rb")) {
            char block[4096];
            for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, got);
            std::fclose(file);
        }
        return bytes;
    }

    int RunWith(const std::string& manifest, const RestorePlaces& places, RecordingJobDialog& jobDialog) {
        settings = {};
        std::strncpy(settings.sourcePath, set.Path(manifest).c_str(), kTextSize - 1);
        settings.dialog = &jobDialog;
        gJobSettings.dialog = &jobDialog;
        ResetSignal(CancelEvent);
        return RunRestoreJob(settings, jobDialog, platform, 0, kProgramJobSignals, places);
    }
};

TEST_F(RestorePlacesTest, PiecesAreFoundAndTheFileIsRestoredWhereTheSetSays) {
    struct Case {
        const char* what;
        const char* manifest;              // under the set's drive
        const char* name;                  // header field 1
        std::vector<std::string> folders;  // of each piece: "manifest", "earlier", "other"
        bool output;                       // restored into the output folder
        const char* restored;              // where, under the set's drive or the output folder
    };
    const Case cases[] = {
        {"a new set beside a manifest in a folder with a '.'", "sets.v2\\M.MKD", "FILE.BIN",
         {"manifest", "manifest"}, false, "sets.v2\\FILE.BIN"},
        // The earlier versions put the pieces into the folder before the
        // first '.' of the manifest's path and restored the file there.
        {"a set written the earlier way", "sets.v2\\M.MKD", "FILE.BIN", {"earlier", "earlier"}, false, "FILE.BIN"},
        {"written the earlier way from a source in a folder with a '.'", "sets.v2\\M.MKD", "data.v2\\FILE.BIN",
         {"earlier", "earlier"}, false, "data.v2\\FILE.BIN"},
        {"a name with a folder beside a plain manifest", "M.MKD", "A.B\\FILE.TXT", {"manifest"}, false,
         "A.B\\FILE.TXT"},
        {"a piece in a further folder", "sets.v2\\M.MKD", "FILE.BIN", {"manifest", "other", "manifest"}, false,
         "sets.v2\\FILE.BIN"},
        {"all pieces in a further folder", "M.MKD", "FILE.BIN", {"other", "other"}, false, "FILE.BIN"},
        {"into the output folder", "sets.v2\\M.MKD", "FILE.BIN", {"manifest", "other"}, true, "FILE.BIN"},
        {"an earlier set into the output folder", "sets.v2\\M.MKD", "data.v2\\FILE.BIN", {"earlier"}, true,
         "data.v2\\FILE.BIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directory(out.HostPath("data.v2"));
        std::string manifest = c.manifest;
        std::string manifestFolder = set.Path(manifest.substr(0, manifest.rfind('\\') + 1));
        if (manifest.find('\\') == std::string::npos) manifestFolder = set.Root();
        std::vector<std::string> folders;
        for (const std::string& f : c.folders) {
            folders.push_back(f == "manifest" ? manifestFolder : f == "earlier" ? set.Root() : other.Root());
        }
        const std::string source = WriteSpread(manifest, c.name, folders);
        RestorePlaces places;
        places.pieceFolders = {other.Root()};
        if (c.output) places.outputFolder = out.Root();
        roots.clear();
        RecordingJobDialog dialog;

        EXPECT_EQ(1, RunWith(manifest, places, dialog));
        const std::string restored = (c.output ? out.Root() : set.Root()) + c.restored;
        EXPECT_TRUE(ReadAt(restored) == source) << "not restored byte for byte at " << ToUtf8(restored);
        EXPECT_EQ(std::vector<std::string>{restored.substr(0, 3)}, roots) << "the room of the drive it goes to";
        // The information line names the folder each piece was joined from.
        std::vector<std::string> joining;
        for (const std::string& text : dialog.TextsOf(IDC_RESTORE_INFO)) {
            if (text.rfind(Expected::kJoining, 0) == 0) joining.push_back(text);
        }
        std::vector<std::string> expected;
        for (size_t k = 0; k < folders.size(); ++k) {
            std::string piece = Cut(c.name, source, 1000)[k].name;
            expected.push_back(Expected::kJoining + manifestFolder + piece);
            if (folders[k] != manifestFolder) expected.push_back(Expected::kJoining + folders[k] + piece);
        }
        EXPECT_EQ(Utf8(expected), Utf8(joining));
        platform.RemoveFile(restored.c_str());
        for (const std::string& folder : {manifestFolder, set.Root(), other.Root()}) {
            for (const Piece& piece : Cut(c.name, source, 1000)) platform.RemoveFile((folder + piece.name).c_str());
        }
    }
}

// A piece found nowhere: without a question, or when the question gives up,
// the job ends as it always did; the abort button pressed while it asked
// ends it as an abort. The joined file goes in every case.
TEST_F(RestorePlacesTest, APieceFoundNowhere) {
    struct Case {
        const char* what;
        bool ask;
        bool abortWhileAsking;
        const char* message;
        const char* caption;
    };
    const Case cases[] = {
        {"nobody to ask", false, false, Expected::kPieceMissing, Expected::kCaptionError},
        {"the question gives up", true, false, Expected::kPieceMissing, Expected::kCaptionError},
        {"the abort button while asking", true, true, Expected::kAborted, Expected::kCaptionWarning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSpread("M.MKD", "FILE.BIN", {set.Root(), set.Root()});
        platform.RemoveFile(set.Path("FILE.BIN-001.DAT").c_str());
        GivingUp question;
        if (c.abortWhileAsking) question.before = [] { RequestCancel(); };
        RestorePlaces places;
        if (c.ask) places.question = &question;
        RecordingJobDialog dialog;

        EXPECT_EQ(0, RunWith("M.MKD", places, dialog));
        EXPECT_EQ(c.ask ? 1 : 0, question.asked);
        ASSERT_FALSE(dialog.Messages().empty());
        EXPECT_EQ(RecMessage(c.message, c.caption, kMbIconError), dialog.Messages().back());
        EXPECT_FALSE(set.Exists("FILE.BIN"));
        EXPECT_EQ(std::vector<std::string>{}, temp.List()) << "the joined file is deleted";
    }
}

}  // namespace
