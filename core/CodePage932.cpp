// Code page 932 text walked by characters.
#include "core/CodePage932.h"

int LastBackslash932(const char* text, char stop, int* stopAt) {
    int lastBackslash = -1;
    if (stopAt) *stopAt = -1;
    for (int i = 0; text[i] != '\0'; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsLeadByte932(c) && text[i + 1] != '\0') {
            ++i;  // the trail byte may be 0x5C, which is no backslash here
            continue;
        }
        if (stop != '\0' && c == static_cast<unsigned char>(stop)) {
            if (stopAt) *stopAt = i;
            break;
        }
        if (c == '\\') lastBackslash = i;
    }
    return lastBackslash;
}
