// English twins of the compression engine's texts, for the command-line front
// end. To add an entry: {kYourText, "Its English"}, naming the constant of
// lzss/LzssTexts.h; a format keeps its conversions in the same order (see
// split/SplitTextsEnglish.h).
#pragma once

#include "platform/TextTwin.h"
#include "lzss/LzssTexts.h"

inline constexpr TextTwin kLzssTextsEnglish[] = {
    {kTextReady, "Ready"},
    {kTextEncodeProgress, "Writing... %lu\nCompressed... %3u%%"},
    {kTextEncodeFinal, "Writing %lu\nCompressed... %3u%%"},
    {kTextDecodeProgress, "Writing...  %lu\nExpanded...  %3u%%"},
    {kTextCacheReadFailed, "Cache read failed..."},
    {kTextMemoryCacheReadFailed, "Memory cache read failed..."},
};
