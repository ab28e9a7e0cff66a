#pragma once
// A font as the windows name one: Qt's font and the colour its text is drawn
// in, applied to a widget as its font and text colour.
#include <QFont>

#include "platform/color.h"

class QApplication;
class QWidget;

namespace octaro::platform {

// The designed face, "MS Sans Serif", `pixels` high (the character height,
// without leading), as the windows draw it.
QFont DesignedFont(int pixels = 11);

struct TFont {
  QFont Font = DesignedFont();
  TColor Color = clWindowText;

  friend bool operator==(const TFont&, const TFont&) = default;

  // Sets the widget's font and its text colour.
  void ApplyTo(QWidget& widget) const;
  // The font and text colour a widget has.
  static TFont Of(const QWidget& widget);
};

// The program's look on every desktop: Fusion, or the style the user named
// (Qt's -style), with check boxes and radio buttons that take a click
// anywhere in their rectangle, and the designed face as the
// default font, drawn with a metric twin, so that the pixel layout holds.
// Call once at start-up.
void ApplyStandardLook(QApplication& application, const QString& namedStyle = {});

}  // namespace octaro::platform
