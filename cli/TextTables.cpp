// The tables of text twins the console looks texts up in.
//
// Each subsystem keeps the English twins of its texts beside its text table
// (split/SplitTextsEnglish.h beside split/SplitTexts.h). A subsystem with a
// new table adds its header and one line below; the earlier tables win when
// two hold the same Japanese text (the tests check that they agree).
#include "cli/TextTables.h"

#include "cli/CliTextsEnglish.h"
#include "core/FileCheckTextsEnglish.h"
#include "diag/DumpTextsEnglish.h"
#include "lzss/LzssTextsEnglish.h"
#include "restore/RestoreTextsEnglish.h"
#include "split/SplitTextsEnglish.h"

const std::vector<TextTwinTable>& AllTextTwins() {
    static const std::vector<TextTwinTable> tables = {
        TableOf(kSplitTextsEnglish),
        TableOf(kRestoreTextsEnglish),
        TableOf(kLzssTextsEnglish),
        TableOf(kDumpTextsEnglish),
        TableOf(kCliTextsEnglish),
        TableOf(kFileCheckTextsEnglish),
    };
    return tables;
}
