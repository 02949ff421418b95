#pragma once

#include <QPainterPath>
#include <QString>

namespace lunavia::gui {

/// Turns vector path data in the usual syntax (M, L, H, V, C, S, Q, T, A, Z, upper case
/// absolute, lower case relative, numbers separated by blanks or commas) into a painter path
/// with the odd-even fill rule. Reading stops quietly at the first thing it does not
/// understand, keeping what was read so far; the empty text gives an empty path.
QPainterPath PathFromData(const QString& AData);

}  // namespace lunavia::gui
