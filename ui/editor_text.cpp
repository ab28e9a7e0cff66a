/*
 * Prepares text for display: decodes UTF-8, turns a fault phrase into a sentence, fits text to a
 * label and finds an unused name. ShowFitted measures with the label's own font, and MostThatFit
 * searches for the longest shortening that passes. Words are cut before the whole text, so the
 * line count is taken on words that can wrap.
 */
#include "ui/editor_text.h"

#include <algorithm>
#include <functional>

#include "calc/errors.h"
#include "platform/shortened.h"

namespace octaro {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString FaultSentence(const std::string& phrase) {
  // The capital below is written to the first character, so there has to be one.
  if (phrase.empty()) return {};
  QString sentence = FromUtf8(AsSentence(phrase));
  sentence[0] = sentence[0].toUpper();
  return sentence;
}

namespace {

// The most characters, from `low` (which fits) up to `high`, that fit.
qsizetype MostThatFit(qsizetype low, qsizetype high, const std::function<bool(qsizetype)>& fits) {
  // Rounding the middle up makes each pass progress: with 4 and 5 it tries 5, where rounding down
  // would try 4 for ever.
  while (low < high) {
    const qsizetype middle = (low + high + 1) / 2;
    if (fits(middle)) low = middle;
    else high = middle - 1;
  }
  return low;
}

}  // namespace

void ShowFitted(QLabel& label, const QString& text) {
  const QFontMetrics metrics(label.font());
  const int width = label.width();
  QStringList words = text.split(' ');
  for (QString& word : words) {
    // The search starts at 2 and ends one below the length, so it needs three characters.
    if (word.size() < 3 || metrics.horizontalAdvance(word) <= width) continue;
    word = platform::Shortened(word, MostThatFit(2, word.size() - 1, [&](qsizetype keep) {
                                 return metrics.horizontalAdvance(platform::Shortened(word, keep)) <= width;
                               }));
  }
  const QString fitted = words.join(' ');
  const auto lines = [&](const QString& shown) {
    return metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, shown).height() <= label.height();
  };
  label.setText(fitted.size() < 3 || lines(fitted)
                    ? fitted
                    : platform::Shortened(fitted, MostThatFit(2, fitted.size() - 1, [&](qsizetype keep) {
                                            return lines(platform::Shortened(fitted, keep));
                                          })));
}

QString FreeName(const QString& base, const std::vector<QString>& taken) {
  QString name = base;
  for (int number = 2; std::find(taken.begin(), taken.end(), name) != taken.end(); ++number)
    name = base + ' ' + QString::number(number);
  return name;
}

}  // namespace octaro
