#include "platform/font.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>

namespace octaro::platform {

namespace {

constexpr const char* kDesignedFace = "MS Sans Serif";
constexpr int kDesignedFaceStretch = 94;

}  // namespace

QFont TFont::ToQFont() const {
  QFont font(QString::fromStdString(Name));
  font.setPixelSize(std::abs(Height));
  // Its stand-in is a little wider than the designed face; narrowed, every
  // designed text fits the box it was laid out for.
  if (Name == kDesignedFace) font.setStretch(kDesignedFaceStretch);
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

void ApplyStandardLook(QApplication& application) {
  QFont::insertSubstitution(kDesignedFace, "Liberation Sans");
  QApplication::setStyle("Fusion");
  QApplication::setFont(TFont().ToQFont());
  application.setAttribute(Qt::AA_DontShowIconsInMenus);
}

}  // namespace octaro::platform
