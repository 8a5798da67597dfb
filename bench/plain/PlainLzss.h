// The plain LZSS coder: the stream format coded the obvious way (a call and
// a mask per bit, a call per input byte, a modulo per window index, a byte
// loop per key comparison). It is the baseline of the benchmarks and the
// reference of the differential tests; it shares no code with lzss/.
#pragma once

#include <cstdint>
#include <cstdio>

// Receives each progress text (control id, code page 932 text); may be null.
using PlainTextSink = void (*)(int controlId, const char* text, void* context);

// Encodes `source` (read from its start) into `output`; the end marker and
// the partial byte are written. Texts as the engine shows them.
void PlainEncode(FILE* source, FILE* output, PlainTextSink sink, void* context);

// Expands `input` into `output`. Returns true when the end marker was reached;
// false when the input ended first (the expansion stops there).
bool PlainDecode(FILE* input, FILE* output, PlainTextSink sink, void* context);
