// A job's own folder in the temporary directory.
#include "core/JobFolder.h"

#include "core/FileCheckTexts.h"

// Turns a path's kind into an error text, where null means no objection; kinds not named in the
// switch also end at the cannot-check text.
const char* KindProblemText(PathKind kind) {
    switch (kind) {
    case PathKind::Missing:
    case PathKind::File: return nullptr;
    case PathKind::Directory: return kIsFolder;
    case PathKind::Pipe: return kIsPipe;
    case PathKind::Device: return kIsDevice;
    case PathKind::Special: return kNotAFile;
    case PathKind::Unknown: break;
    }
    return kCannotCheck;
}
