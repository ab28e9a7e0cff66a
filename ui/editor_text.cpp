/*
 * Converts the engine's UTF-8 to QString and capitalises a fault's sentence; an empty phrase
 * returns early, before its first character is touched.
 */
#include "ui/editor_text.h"

#include "calc/errors.h"

namespace octaro {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString FaultSentence(const std::string& phrase) {
  if (phrase.empty()) return {};
  QString sentence = FromUtf8(AsSentence(phrase));
  sentence[0] = sentence[0].toUpper();
  return sentence;
}

}  // namespace octaro
