#pragma once
// A user's text as a message may show it: every character that a reader
// could not see, or that would act on a terminal, becomes an escape.
#include <string>
#include <string_view>

namespace octaro {

// Control bytes and bytes that are not UTF-8 become \xNN, invisible and
// format characters (no-break and other blanks, zero-width characters,
// direction marks, the byte-order mark, C1 controls) \uXXXX or \UXXXXXXXX,
// and the backslash \\, so that the escapes stay unambiguous. The plain
// space and every visible character stay as they are.
std::string VisibleText(std::string_view text);

}  // namespace octaro
