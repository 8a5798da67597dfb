// Length of an open stream, over the back end's 64-bit positions: one
// implementation for both back ends.
#include "platform/Platform.h"

int64_t StreamLength(FILE* stream) {
    if (!StreamSeek(stream, 0, SEEK_END)) return -1;
    int64_t length = StreamTell(stream);
    if (!StreamSeek(stream, 0, SEEK_SET)) return -1;
    return length;
}
