#pragma once
// The program's style: Fusion (or another base style), except that a radio
// button or a check box takes clicks anywhere in its rectangle, as the
// designed controls do, not only on the indicator and text that the style
// draws. The click area is also what screen readers report as the control's
// extent, so both agree with what the user sees as the control; what is
// drawn stays the same.
#include <QProxyStyle>

namespace octaro::platform {

class TStandardStyle : public QProxyStyle {
 public:
  explicit TStandardStyle(const QString& base = "Fusion");
  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
};

}  // namespace octaro::platform
