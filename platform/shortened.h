#pragma once
// A long text as a reader can take it in: its start and end around an
// ellipsis.
#include <QString>

namespace octaro::platform {

// `keep` characters of the text in all, around an ellipsis; never splits a
// surrogate pair. The text must be longer than `keep`, and `keep` at least 2.
QString Shortened(const QString& text, qsizetype keep);

}  // namespace octaro::platform
