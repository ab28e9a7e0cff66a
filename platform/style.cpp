#include "platform/style.h"

#include <QStyleOption>

namespace octaro::platform {

TStandardStyle::TStandardStyle(const QString& base) : QProxyStyle(base) {}

QRect TStandardStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
  if (element == SE_CheckBoxClickRect || element == SE_RadioButtonClickRect) return option->rect;
  return QProxyStyle::subElementRect(element, option, widget);
}

}  // namespace octaro::platform
