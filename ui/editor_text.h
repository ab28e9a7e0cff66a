#pragma once
// Texts as the windows show them: UTF-8 from the engine, a fault's phrase as the
// sentence shown at its field, shown whole or shortened to the label, and a
// name no other entry has.
#include <QLabel>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"

namespace octaro {

// A fault's colour: dark enough to read on the button face.
inline const platform::TColor& kFaultColor = platform::clMaroon;

QString FromUtf8(std::string_view text);

// A fault's phrase as a sentence; empty for none.
QString FaultSentence(const std::string& phrase);

// The text on a word-wrapping label, shortened around an ellipsis until the
// label shows it whole: first each word too wide for a line, then the whole
// text where it has more lines than the label.
void ShowFitted(QLabel& label, const QString& text);

// `base`, or `base` and the first number from 2 on that makes it one that
// `taken` does not hold.
QString FreeName(const QString& base, const std::vector<QString>& taken);

}  // namespace octaro
