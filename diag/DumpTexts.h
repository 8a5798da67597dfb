// Texts of the diagnostic dumps: the banner, the column header, the separator
// and the row parts. Every dump line is built from these.
#pragma once

constexpr char kDumpBanner[] = "Quenlo ダンプ出力モジュール Version 1.00";
constexpr char kDumpColumnHeader[] =
    " HEX NO. | 0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F  | 0123456789ABCDEF  ";
constexpr char kDumpSeparator[] =
    "+--------+-+--+--+--+--+--+--+--+--+--+--+--+--+--+--+--+--+-----------------+ ";
constexpr char kDumpRowNumber[] = "%09u| ";  // row number, counted from 1
constexpr char kDumpHexByte[] = "%02lx ";    // one byte of the hex part
constexpr char kDumpBar[] = "| ";            // after the hex part
constexpr char kDumpLineEnd[] = "\r\n";

// The column header and the separator line up with the rows: 79 characters.
static_assert(sizeof kDumpColumnHeader - 1 == 79, "column header width");
static_assert(sizeof kDumpSeparator - 1 == 79, "separator width");
