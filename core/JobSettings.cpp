// Job settings and the media and load tables.
#include "core/JobSettings.h"

#include <cstring>

// Holds the process's one job record, its pause and the choice tables.
JobSettings gJobSettings;
int32_t pauseMilliseconds = 0;

const MediaChoice MediaSize[kMediaCount] = {
    {"720KByte ﾌﾛｯﾋﾟｰ", 700000},
    {"1.2MByte ﾌﾛｯﾋﾟｰ", 1200000},
    {"1.44MByte ﾌﾛｯﾋﾟｰ", 1400000},
    {"5MByte 単位", 5000000},
    {"10MByte 単位", 10000000},
};

// The higher the load, the shorter the pause; the default index 2 gives 500.
const LoadChoice LoadLevel[kLoadCount] = {
    {"最低", 2000},
    {"低い", 1000},
    {"通常", 500},
    {"高い", 200},
    {"最高", 100},
};

void ClearJobSettings(JobSettings* settings) {
    std::memset(settings, 0, sizeof *settings);
}
