#pragma once
// A colour as the windows name it: a fixed colour, or a role of the
// desktop's palette that is looked up when the colour is used. Two colours
// are equal when they name the same.
#include <QColor>
#include <QPalette>
#include <variant>

namespace octaro::platform {

using TColor = std::variant<QColor, QPalette::ColorRole>;

inline QColor Resolve(const TColor& color, const QPalette& palette) {
  if (const auto* role = std::get_if<QPalette::ColorRole>(&color)) return palette.color(*role);
  return std::get<QColor>(color);
}

inline const TColor clBlack = QColor(0, 0, 0);
inline const TColor clMaroon = QColor(128, 0, 0);
inline const TColor clBlue = QColor(0, 0, 255);
inline constexpr TColor clWindowText = QPalette::WindowText;
inline constexpr TColor clBtnFace = QPalette::Button;

}  // namespace octaro::platform
