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

TFont TFont::Of(const QWidget& widget) {
  const QFont font = widget.font();
  const QColor color = widget.palette().color(QPalette::WindowText);
  TFont result{
      font.family().toStdString(), -font.pixelSize(), TColor::Rgb(color.red(), color.green(), color.blue()), {}};
  const std::pair<bool, TFontStyle> styles[] = {{font.bold(), TFontStyle::Bold},
                                                {font.italic(), TFontStyle::Italic},
                                                {font.underline(), TFontStyle::Underline},
                                                {font.strikeOut(), TFontStyle::StrikeOut}};
  for (const auto& [has, style] : styles)
    if (has) result.Style.insert(style);
  return result;
}

void ApplyStandardLook(QApplication& application) {
  QFont::insertSubstitution(kDesignedFace, "Liberation Sans");
  QApplication::setStyle("Fusion");
  QApplication::setFont(TFont().ToQFont());
  application.setAttribute(Qt::AA_DontShowIconsInMenus);
}

}  // namespace octaro::platform
