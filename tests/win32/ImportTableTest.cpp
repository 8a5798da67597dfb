// Quenlo.EXE loads on Windows XP SP3: its import table, read from the built
// file, names only functions of tests/win32/ProgramImports.txt; that list
// names only system DLLs of Windows XP and none of the functions that came
// after it; and the header asks for Windows 5.1. A small program that calls
// GetTickCount64 shows that the check sees such an import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/win32/PeImports.h"
#include "tests/win32/ProgramDriver.h"

namespace {

// Reads the list file into an ImportList and a built binary through ReadPeImports, then compares
// the two by lower-cased DLL name and exact function name. The promise has two halves: one test
// holds the list to the tables for Windows XP, another holds the program to the list, and neither
// is enough alone. Malformed lines and stray imports are gathered as texts instead of ending the
// work at the first, so a failing test prints them together through Joined. The fixture test sends
// another binary through the same comparison.
const std::string kExe = WindowsPath(QUENLO_EXE_PATH);
const std::string kList = WindowsPath(QUENLO_SOURCE_DIR "/tests/win32/ProgramImports.txt");
const std::string kVistaFixture = WindowsPath(QUENLO_VISTA_IMPORT_FIXTURE);

// The system DLLs of Windows XP SP3 the program may use.
const std::set<std::string> kXpDlls = {"kernel32.dll", "user32.dll",   "gdi32.dll", "comctl32.dll",
                                       "comdlg32.dll", "version.dll", "msvcrt.dll"};

// Functions of those DLLs that Windows XP SP3 does not export, with the
// Windows that brought them: what C and C++ runtimes and newer habits reach for.
const std::map<std::string, const char*> kAfterXp = {
    {"GetTickCount64", "Vista"},
    {"InitializeSRWLock", "Vista"},
    {"AcquireSRWLockExclusive", "Vista"},
    {"AcquireSRWLockShared", "Vista"},
    {"ReleaseSRWLockExclusive", "Vista"},
    {"ReleaseSRWLockShared", "Vista"},
    {"TryAcquireSRWLockExclusive", "7"},
    {"TryAcquireSRWLockShared", "7"},
    {"InitializeConditionVariable", "Vista"},
    {"SleepConditionVariableCS", "Vista"},
    {"SleepConditionVariableSRW", "Vista"},
    {"WakeConditionVariable", "Vista"},
    {"WakeAllConditionVariable", "Vista"},
    {"InitOnceExecuteOnce", "Vista"},
    {"InitOnceBeginInitialize", "Vista"},
    {"InitOnceComplete", "Vista"},
    {"InitializeCriticalSectionEx", "Vista"},
    {"InterlockedCompareExchange64", "Vista"},
    {"FlsAlloc", "Vista"},
    {"FlsFree", "Vista"},
    {"FlsGetValue", "Vista"},
    {"FlsSetValue", "Vista"},
    {"CreateEventExA", "Vista"},
    {"CreateEventExW", "Vista"},
    {"CreateMutexExA", "Vista"},
    {"CreateMutexExW", "Vista"},
    {"CreateSemaphoreExA", "Vista"},
    {"CreateSemaphoreExW", "Vista"},
    {"GetThreadId", "Vista"},
    {"GetProcessIdOfThread", "Vista"},
    {"GetCurrentProcessorNumber", "Vista"},
    {"SetThreadStackGuarantee", "Vista"},
    {"GetErrorMode", "Vista"},
    {"CancelIoEx", "Vista"},
    {"CreateSymbolicLinkA", "Vista"},
    {"CreateSymbolicLinkW", "Vista"},
    {"GetFinalPathNameByHandleA", "Vista"},
    {"GetFinalPathNameByHandleW", "Vista"},
    {"GetFileInformationByHandleEx", "Vista"},
    {"SetFileInformationByHandle", "Vista"},
    {"QueryFullProcessImageNameA", "Vista"},
    {"QueryFullProcessImageNameW", "Vista"},
    {"CompareStringEx", "Vista"},
    {"LCMapStringEx", "Vista"},
    {"GetLocaleInfoEx", "Vista"},
    {"GetUserDefaultLocaleName", "Vista"},
    {"LocaleNameToLCID", "Vista"},
    {"LCIDToLocaleName", "Vista"},
    {"GetSystemTimePreciseAsFileTime", "8"},
    {"CreateFile2", "8"},
    {"GetCurrentThreadStackLimits", "8"},
    {"WaitOnAddress", "8"},
    {"WakeByAddressSingle", "8"},
    {"WakeByAddressAll", "8"},
    {"SetDefaultDllDirectories", "8"},
    {"AddDllDirectory", "8"},
    {"SetProcessDPIAware", "Vista"},
    {"ChangeWindowMessageFilter", "Vista"},
    {"GetDpiForWindow", "10"},
    {"TaskDialog", "Vista"},
    {"TaskDialogIndirect", "Vista"},
    {"_fseeki64", "Vista"},
    {"_ftelli64", "Vista"},
    {"_get_errno", "Vista"},
    {"_set_errno", "Vista"},
    {"fopen_s", "Vista"},
    {"strcpy_s", "Vista"},
    {"strcat_s", "Vista"},
    {"sprintf_s", "Vista"},
    {"memcpy_s", "Vista"},
};

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char above 0x7F can be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string FileBytes(const std::string& path) {
    // Binary mode keeps the bytes exact; text mode on Windows would turn each CR LF into LF and
    // shift the offsets.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The list file: "[DLL]" lines open a DLL's section, every further line that
// is not blank or a "#" comment names one function. DLL names in lower case.
struct ImportList {
    // Only the DLL keys are lower-cased. Function names keep their case, because exports are
    // looked up by exact name.
    std::map<std::string, std::set<std::string>> functions;
    std::vector<std::string> problems;
};

ImportList ReadImportList(const std::string& path) {
    ImportList list;
    std::ifstream in(path);
    // With no file the loop below does not run, and the caller gets this one problem and an empty
    // map.
    if (!in) list.problems.push_back("cannot read " + path);
    std::string line, dll;
    // The number goes up in the loop header, so lines skipped by continue still count and the
    // messages match the line seen in an editor.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(number) + " \"" + line + "\"";
        // Blank lines are gone by now, so front and back are valid.
        if (line.front() == '[' && line.back() == ']') {
            // "[KERNEL32.dll]" has 14 characters; the 12 between the brackets become
            // "kernel32.dll".
            dll = Lower(line.substr(1, line.size() - 2));
            // Creates the section even when no function follows, so that its DLL name is checked
            // as well. A header that comes twice continues the same set.
            list.functions[dll];
        } else if (dll.empty()) {
            list.problems.push_back(where + ": a function before any [DLL]");
        } else if (line.find_first_of(" \t#") != std::string::npos) {
            // Names are stored as written, so "Sleep " with a trailing blank could not match an
            // import; it is reported instead.
            list.problems.push_back(where + ": one function name per line");
        } else if (!list.functions[dll].insert(line).second) {
            // insert gives false when the name is already there. The same name under another DLL
            // is not a repeat.
            list.problems.push_back(where + ": listed twice");
        }
    }
    return list;
}

// "DLL!Function" for every import the list does not allow.
std::vector<std::string> ImportsOutside(const PeImports& pe, const ImportList& list) {
    std::vector<std::string> outside;
    for (const auto& [dll, names] : pe.functions) {
        // Import tables spell DLL names in varying case, so the lookup uses lower case, while the
        // text returned keeps the file's own spelling. If the DLL has no section, all its
        // functions are reported.
        auto allowed = list.functions.find(Lower(dll));
        for (const std::string& name : names)
            if (allowed == list.functions.end() || !allowed->second.count(name)) outside.push_back(dll + "!" + name);
    }
    return outside;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += "\n  " + item;
    return text;
}

TEST(ProgramImports, ListNamesOnlyWhatWindowsXpSp3Exports) {
    const ImportList list = ReadImportList(kList);
    EXPECT_TRUE(list.problems.empty()) << Joined(list.problems);
    // An empty list would pass the loop below without checking anything.
    ASSERT_FALSE(list.functions.empty()) << kList;
    std::vector<std::string> wrong;
    for (const auto& [dll, names] : list.functions) {
        if (!kXpDlls.count(dll)) wrong.push_back(dll + ": not one of the system DLLs the program may use");
        for (const std::string& name : names) {
            // Looked up by function name alone, whichever DLL it stands under. Only names entered
            // in kAfterXp are caught, so a newer function missing there gets through.
            auto later = kAfterXp.find(name);
            if (later != kAfterXp.end()) wrong.push_back(dll + "!" + name + ": Windows " + later->second + " and later");
            if (name[0] == '#') wrong.push_back(dll + "!" + name + ": by ordinal, which no document can vouch for");
        }
    }
    EXPECT_TRUE(wrong.empty()) << Joined(wrong);
}

TEST(ProgramImports, QuenloExeImportsOnlyListedFunctions) {
    const PeImports pe = ReadPeImports(FileBytes(kExe));
    ASSERT_EQ("", pe.error) << kExe;
    // Without this, an import table that came back empty would have nothing outside the list and
    // would pass.
    ASSERT_FALSE(pe.functions.empty()) << "no import table read";
    // Delay-loaded functions sit in a directory of their own, which ImportsOutside does not look
    // at, so the program must have none.
    EXPECT_EQ(0u, pe.delayImportDirectorySize) << "delay-loaded imports are not checked against the list";
    // Problems in the list are not looked at here; the test of the list reports them. If the file
    // cannot be read, every import counts as outside.
    const std::vector<std::string> outside = ImportsOutside(pe, ReadImportList(kList));
    EXPECT_TRUE(outside.empty()) << "imports not in tests/win32/ProgramImports.txt (check each against Windows XP SP3 "
                                    "before adding it):"
                                 << Joined(outside);
}

TEST(ProgramImports, HeaderAsksForWindowsXp) {
    const PeImports pe = ReadPeImports(FileBytes(kExe));
    ASSERT_EQ("", pe.error) << kExe;
    EXPECT_EQ(5, pe.osVersion[0]);
    EXPECT_EQ(1, pe.osVersion[1]);
    // The Windows loader refuses a program whose subsystem version is above its own, so 5.1 is
    // what lets XP start it. Index 0 is the major number, index 1 the minor.
    EXPECT_EQ(5, pe.subsystemVersion[0]);
    EXPECT_EQ(1, pe.subsystemVersion[1]);
}

TEST(ProgramImports, CheckSeesAVistaImport) {
    const PeImports pe = ReadPeImports(FileBytes(kVistaFixture));
    ASSERT_EQ("", pe.error) << kVistaFixture;
    std::vector<std::string> outside = ImportsOutside(pe, ReadImportList(kList));
    // Lower-cases the function name along with the DLL, hence the all-small text searched for
    // below.
    for (std::string& item : outside) item = Lower(item);
    // Other imports of the fixture may be outside the list too; only this one must appear, exactly
    // once. Adding the function to the list would make this test fail as well.
    EXPECT_EQ(1, std::count(outside.begin(), outside.end(), "kernel32.dll!gettickcount64")) << Joined(outside);
}

}  // namespace
