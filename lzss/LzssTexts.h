// Texts of the compression engine: progress lines and dump names.
#pragma once

constexpr char kTextReady[] = "レディ";  // ready
// Bytes produced so far and the input percentage (writing, compression status).
constexpr char kTextEncodeProgress[] = "Writing... %lu\n圧縮状況... %3u%%";
// At the end: bytes produced plus one and the input percentage.
constexpr char kTextEncodeFinal[] = "Writing %lu\n圧縮状況... %3u%%";
// Bytes produced so far and the expansion ratio (writing, expansion rate).
constexpr char kTextDecodeProgress[] = "Writing...  %lu\n展開率...  %3u%%";

constexpr char kTextCacheReadFailed[] = "キャッシュリード失敗...";              // cache read failed
constexpr char kTextMemoryCacheReadFailed[] = "メモリーキャッシュリード失敗...";  // memory cache read failed

constexpr char kDumpFileFirstRead[] = "Quenlo.dump";
constexpr char kDumpFilePoolBuff[] = "Quenlo_poolbuff.dump";
constexpr char kDumpFilePoolData[] = "Quenlo_pooldata.dump";
constexpr char kFormatPoolBuffDump[] = "POOLBUFF DUMP =[%ms]";
constexpr char kFormatPoolDataDump[] = "POOLDATA DUMP =[%ms]";
constexpr char kFormatWindowDump[] = "COMPRESS BUFF=%ms";
constexpr char kDumpTemplate[] = "MESSAGE_BOX";
