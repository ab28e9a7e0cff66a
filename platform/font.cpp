#include "platform/font.h"

#include <QWidget>
#include <cstdlib>

namespace octaro::platform {

QFont TFont::ToQFont() const {
  QFont font(QString::fromStdString(Name));
  font.setPixelSize(std::abs(Height));
  font.setBold(Has(TFontStyle::Bold));
  font.setItalic(Has(TFontStyle::Italic));
  font.setUnderline(Has(TFontStyle::Underline));
  font.setStrikeOut(Has(TFontStyle::StrikeOut));
  return font;
}

void TFont::ApplyTo(QWidget& widget) const {
  widget.setFont(ToQFont());
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, Color.Resolve(QPalette()));
  palette.setColor(QPalette::Text, Color.Resolve(QPalette()));
  widget.setPalette(palette);
}

void InstallFontSubstitutes() { QFont::insertSubstitution("MS Sans Serif", "Liberation Sans"); }

}  // namespace octaro::platform
