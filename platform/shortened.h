#pragma once
// A long text as a reader can take it in: its start and end around an
// ellipsis.
#include <QString>

namespace octaro::platform {

// `keep` characters of the text in all, around an ellipsis; never splits a
// surrogate pair. The text must be longer than `keep`, and `keep` at least 2.
QString Shortened(const QString& text, qsizetype keep);

// A message fitted into a space that word-wraps it: each run without blanks
// longer than `longestRun` characters, which no wrapping could break, is
// shortened to that length, and then the whole message to `longest`
// characters where it is longer.
QString Fitted(const QString& message, qsizetype longestRun, qsizetype longest);

}  // namespace octaro::platform
