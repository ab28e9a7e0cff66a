#pragma once
// Texts as the windows show them: UTF-8 from the engine, and a fault's phrase
// as the sentence shown at its field.
#include <QString>
#include <string>
#include <string_view>

namespace octaro {

QString FromUtf8(std::string_view text);

// A fault's phrase as a sentence; empty for none.
QString FaultSentence(const std::string& phrase);

}  // namespace octaro
