// Running CRC-32 sums, whichever library computes the CRC.
#include "checksum/Crc32.h"

void AddToCrc32Sum(void* sum, const uint8_t* bytes, size_t count) {
    static_cast<Crc32Sum*>(sum)->Add(bytes, count);
}
