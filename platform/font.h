#pragma once
// A font value: name, height in pixels, colour and style, assignable
// attribute by attribute and applied to a widget as its font and text colour.
#include <QFont>
#include <set>
#include <string>

#include "platform/color.h"

class QApplication;
class QWidget;

namespace octaro::platform {

enum class TFontStyle { Bold, Italic, Underline, StrikeOut };
using TFontStyles = std::set<TFontStyle>;

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;  // negative: character height in pixels, without leading
  TColor Color = clWindowText;
  TFontStyles Style;

  bool Has(TFontStyle style) const { return Style.contains(style); }
  friend bool operator==(const TFont&, const TFont&) = default;

  QFont ToQFont() const;
  // Sets the widget's font and its text colour.
  void ApplyTo(QWidget& widget) const;
  // The font and text colour a widget has.
  static TFont Of(const QWidget& widget);
};

// The program's look on every desktop: TStandardStyle over Fusion, or over
// the style the user named (Qt's -style), and the default font "MS Sans
// Serif" at 11 pixels drawn with a metric twin, so that the pixel layout
// holds. Call once at start-up.
void ApplyStandardLook(QApplication& application, const QString& namedStyle = {});

}  // namespace octaro::platform
