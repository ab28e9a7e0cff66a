#include "platform/font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyleFactory>
#include <QWidget>
#include <cstdlib>

#include "platform/style.h"

namespace octaro::platform {

namespace {

constexpr const char* kDesignedFace = "MS Sans Serif";
// The designed face's metric twin stands in for it: Linux lacks the face,
// and Qt cannot draw Windows' raster one. A little wider than the designed
// face, it is narrowed so that every designed text fits the box it was laid
// out for. Windows gets it from the program itself.
constexpr const char* kStandIn = "Liberation Sans";
constexpr int kStandInStretch = 94;
#ifdef _WIN32
constexpr const char* kCarriedFaces[] = {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"};
#endif

}  // namespace

QFont TFont::ToQFont() const {
  QFont font(QString::fromStdString(Name));
  font.setPixelSize(std::abs(Height));
  if (Name == kDesignedFace) font.setStretch(kStandInStretch);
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

void ApplyStandardLook(QApplication& application, const QString& namedStyle) {
#ifdef _WIN32
  for (const char* face : kCarriedFaces)
    if (QFontDatabase::addApplicationFont(face) < 0) qWarning("cannot load the font %s", face);
#endif
  QFont::insertSubstitution(kDesignedFace, kStandIn);
  QString base = "Fusion";
  if (!namedStyle.isEmpty()) {
    if (QStyleFactory::keys().contains(namedStyle, Qt::CaseInsensitive)) base = namedStyle;
    else qWarning("no widget style \"%s\" here; Fusion stands in", qUtf8Printable(namedStyle));
  }
  QApplication::setStyle(new TStandardStyle(base));
  QApplication::setFont(TFont().ToQFont());
  application.setAttribute(Qt::AA_DontShowIconsInMenus);
}

}  // namespace octaro::platform
