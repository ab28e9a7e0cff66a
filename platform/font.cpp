#include "platform/font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace octaro::platform {

namespace {

// Fusion (or another base style), except that a radio button or a check box
// takes clicks anywhere in its rectangle, as the designed controls do, not
// only on the indicator and text that the style draws. The click area is
// also what screen readers report as the control's extent, so both agree
// with what the user sees as the control; what is drawn stays the same.
class TStandardStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
    if (element == SE_CheckBoxClickRect || element == SE_RadioButtonClickRect) return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
  }
};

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

QFont DesignedFont(int pixels) {
  QFont font(kDesignedFace);
  font.setPixelSize(pixels);
  font.setStretch(kStandInStretch);
  // Every style set, so that none comes from the parent's font.
  font.setBold(false);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

void TFont::ApplyTo(QWidget& widget) const {
  widget.setFont(Font);
  QPalette palette = widget.palette();
  const QColor text = Resolve(Color, QPalette());
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  widget.setPalette(palette);
}

TFont TFont::Of(const QWidget& widget) { return {widget.font(), widget.palette().color(QPalette::WindowText)}; }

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
  QApplication::setFont(DesignedFont());
  application.setAttribute(Qt::AA_DontShowIconsInMenus);
}

}  // namespace octaro::platform
