// The dump's header lines as the user sees them, typed again here: the suites
// compare with these, never with the dump's own table, so a slip in that
// table shows as a failure.
#pragma once

namespace Expected {

constexpr char kDumpBanner[] = "Quenlo ダンプ出力モジュール Version 1.00";
constexpr char kDumpColumnHeader[] =
    " HEX NO. | 0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F  | 0123456789ABCDEF  ";
constexpr char kDumpSeparator[] =
    "+--------+-+--+--+--+--+--+--+--+--+--+--+--+--+--+--+--+--+-----------------+ ";

}  // namespace Expected
