#pragma once
// A colour as the windows name it: either fixed RGB or a system colour taken
// from the desktop's palette. Two colours are equal when they draw the same.
#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace octaro::platform {

class TColor {
 public:
  static constexpr TColor Rgb(int red, int green, int blue) { return TColor(false, qRgb(red, green, blue), {}); }
  static constexpr TColor System(QPalette::ColorRole role) { return TColor(true, 0, role); }

  QColor Resolve(const QPalette& palette) const { return system_ ? palette.color(role_) : QColor(rgb_); }
  friend bool operator==(const TColor& a, const TColor& b) {
    const QPalette palette = QGuiApplication::palette();
    return a.Resolve(palette) == b.Resolve(palette);
  }

 private:
  constexpr TColor(bool system, QRgb rgb, QPalette::ColorRole role) : system_(system), rgb_(rgb), role_(role) {}
  bool system_;
  QRgb rgb_;
  QPalette::ColorRole role_;
};

inline constexpr TColor clBlack = TColor::Rgb(0, 0, 0);
inline constexpr TColor clMaroon = TColor::Rgb(128, 0, 0);
inline constexpr TColor clBlue = TColor::Rgb(0, 0, 255);
inline constexpr TColor clWindowText = TColor::System(QPalette::WindowText);
inline constexpr TColor clWindow = TColor::System(QPalette::Base);
inline constexpr TColor clBtnFace = TColor::System(QPalette::Button);

}  // namespace octaro::platform
