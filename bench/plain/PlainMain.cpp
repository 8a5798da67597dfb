// lzss_plain: the plain coder as a program, for whole-process timings beside
// `quenlo compress` and `quenlo expand`.
//   lzss_plain compress INPUT OUTPUT
//   lzss_plain expand INPUT OUTPUT
#include <cstdio>
#include <cstring>

#include "bench/plain/PlainLzss.h"

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "compress") != 0 && std::strcmp(argv[1], "expand") != 0)) {
        std::fprintf(stderr, "usage: lzss_plain compress|expand INPUT OUTPUT\n");
        return 2;
    }
    FILE* in = std::fopen(argv[2], "rb");
    FILE* out = std::fopen(argv[3], "wb");
    if (!in || !out) {
        std::fprintf(stderr, "lzss_plain: cannot open the files\n");
        return 1;
    }
    bool ok = true;
    if (argv[1][0] == 'c')
        PlainEncode(in, out, nullptr, nullptr);
    else
        ok = PlainDecode(in, out, nullptr, nullptr);
    std::fclose(in);
    if (std::fclose(out) != 0) ok = false;
    return ok ? 0 : 1;
}
