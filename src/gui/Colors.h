#pragma once

#include <QColor>

#include <cstdint>

namespace lunavia::gui {

/// A colour written as 32-bit ARGB (alpha in the top byte), as the designs give them.
inline QColor Argb(std::uint32_t AValue) {
  return QColor::fromRgba(static_cast<QRgb>(AValue));
}

/// The colour as 32-bit ARGB.
inline std::uint32_t ToArgb(const QColor& AColor) {
  return static_cast<std::uint32_t>(AColor.rgba());
}

}  // namespace lunavia::gui
