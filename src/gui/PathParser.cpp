/*
 * Parses path data text into a QPainterPath. A Reader walks the string, skipping blanks and commas
 * and yielding commands, numbers and arc flags. PathFromData tracks the current point, the subpath
 * start and the last control point while it dispatches each command, and it repeats the last
 * command when numbers follow without a letter. Elliptical arcs go through ArcTo, which finds the
 * ellipse's centre from the endpoints and emits cubics of at most a quarter turn each.
 */
#include "PathParser.h"

#include <QtMath>

#include <cmath>

namespace lunavia::gui {

namespace {

// Holds a reference to the text, so the string must outlive the reader, as PathFromData's argument
// does.
class Reader {
public:
  explicit Reader(const QString& AText) : text_(AText) {}

  void SkipSeparators() {
    while (pos_ < text_.size() && (text_[pos_].isSpace() || text_[pos_] == u',')) ++pos_;
  }
  bool AtEnd() {
    SkipSeparators();
    return pos_ >= text_.size();
  }
  // A sign or a lone point counts as the start of a number, so "-1" or ".5" continue the previous
  // command rather than being taken as a letter.
  bool NextIsNumber() {
    SkipSeparators();
    if (pos_ >= text_.size()) return false;
    const QChar c = text_[pos_];
    return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
  }
  QChar TakeCommand() { return text_[pos_++]; }

  // Reads an optional sign, then digits with at most one point, then an exponent only when digits
  // follow it. "1.5.5" yields 1.5 and leaves ".5" for the next call, and in "2e" the "e" is left
  // unread. Text without any digit restores the position and fails.
  bool Number(double& AValue) {
    SkipSeparators();
    const qsizetype start = pos_;
    if (pos_ < text_.size() && (text_[pos_] == u'-' || text_[pos_] == u'+')) ++pos_;
    bool digits = false, point = false;
    while (pos_ < text_.size()) {
      const QChar c = text_[pos_];
      if (c.isDigit()) {
        digits = true;
      } else if (c == u'.' && !point) {
        point = true;
      } else {
        break;
      }
      ++pos_;
    }
    if (digits && pos_ < text_.size() && (text_[pos_] == u'e' || text_[pos_] == u'E')) {
      qsizetype save = pos_++;
      if (pos_ < text_.size() && (text_[pos_] == u'-' || text_[pos_] == u'+')) ++pos_;
      if (pos_ < text_.size() && text_[pos_].isDigit()) {
        while (pos_ < text_.size() && text_[pos_].isDigit()) ++pos_;
      } else {
        pos_ = save;
      }
    }
    if (!digits) {
      pos_ = start;
      return false;
    }
    bool ok = false;
    AValue = text_.mid(start, pos_ - start).toDouble(&ok);
    return ok;
  }

  /// An arc flag: a single 0 or 1, which may be written without a separator.
  bool Flag(bool& AValue) {
    SkipSeparators();
    if (pos_ >= text_.size()) return false;
    if (text_[pos_] == u'0' || text_[pos_] == u'1') {
      AValue = text_[pos_++] == u'1';
      return true;
    }
    return false;
  }

private:
  const QString& text_;
  qsizetype pos_ = 0;
};

/// Adds an elliptical arc from `from` to `to` (endpoint parameters) as cubic pieces.
void ArcTo(QPainterPath& APath, QPointF from, double rx, double ry, double rotationDeg,
           bool largeArc, bool sweep, QPointF to) {
  // Equal endpoints draw nothing, and a zero radius degrades to a straight line.
  if (from == to) return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) {
    APath.lineTo(to);
    return;
  }
  const double phi = qDegreesToRadians(rotationDeg);
  const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  const double dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
  const double x1 = cosPhi * dx + sinPhi * dy;
  const double y1 = -sinPhi * dx + cosPhi * dy;
  const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  // Radii too small to span the endpoints are scaled up until the ellipse just fits. From (0,0) to
  // (10,0) with radii 2, x1 = -5, lambda = 6.25 and the radii become 5, giving a half circle.
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  double coef = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
  // Two centres fit the ellipse. The flags pick one by flipping the sign when large-arc equals
  // sweep.
  if (largeArc == sweep) coef = -coef;
  const double cx1 = coef * rx * y1 / ry;
  const double cy1 = -coef * ry * x1 / rx;
  const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
  const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;

  auto angle = [](double ux, double uy, double vx, double vy) {
    const double a = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    return a;
  };
  const double theta1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
  double delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
  // Forces the swept angle to the sign the sweep flag asks for, positive for sweep.
  if (!sweep && delta > 0) delta -= 2 * M_PI;
  if (sweep && delta < 0) delta += 2 * M_PI;

  // Each cubic covers at most a quarter turn. The epsilon keeps an exact quarter turn at one piece
  // instead of two, so the half circle above splits into two pieces of pi/2.
  const int pieces = static_cast<int>(std::ceil(std::fabs(delta) / (M_PI / 2) - 1e-9));
  const double step = delta / std::max(1, pieces);
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  auto point = [&](double t) {
    const double x = rx * std::cos(t), y = ry * std::sin(t);
    return QPointF(cosPhi * x - sinPhi * y + cx, sinPhi * x + cosPhi * y + cy);
  };
  auto derivative = [&](double t) {
    const double x = -rx * std::sin(t), y = ry * std::cos(t);
    return QPointF(cosPhi * x - sinPhi * y, sinPhi * x + cosPhi * y);
  };
  double t = theta1;
  for (int i = 0; i < std::max(1, pieces); ++i) {
    const double t2 = t + step;
    const QPointF p1 = point(t), p2 = point(t2);
    // The last piece ends exactly at `to`, so rounding in the trigonometry leaves no gap before
    // the next segment.
    APath.cubicTo(p1 + k * derivative(t), p2 - k * derivative(t2), i + 1 == pieces ? to : p2);
    t = t2;
  }
}

}  // namespace

QPainterPath PathFromData(const QString& AData) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  Reader reader(AData);
  QPointF current, start, lastControl;
  QChar previous;
  QChar command;

  while (!reader.AtEnd()) {
    // A letter becomes the command. Numbers without a letter repeat the previous command, except
    // that numbers before any command, or after Z, end the parse.
    if (!reader.NextIsNumber()) {
      command = reader.TakeCommand();
    } else if (command.isNull()) {
      break;
    } else if (command == u'M') {
      command = u'L';  // coordinates after a move are lines
    } else if (command == u'm') {
      command = u'l';
    } else if (command == u'Z' || command == u'z') {
      break;
    }
    const bool relative = command.isLower();
    // Relative coordinates count from the current point at the start of this segment.
    const QPointF base = relative ? current : QPointF();
    double v[7];
    auto numbers = [&](int n) {
      for (int i = 0; i < n; ++i)
        if (!reader.Number(v[i])) return false;
      return true;
    };
    const QChar upper = command.toUpper();
    if (upper == u'Z') {
      path.closeSubpath();
      // Closing moves the current point back to the subpath's start, which is the base for any
      // following relative command.
      current = start;
    } else if (upper == u'M') {
      if (!numbers(2)) break;
      current = base + QPointF(v[0], v[1]);
      start = current;
      path.moveTo(current);
    } else if (upper == u'L') {
      if (!numbers(2)) break;
      current = base + QPointF(v[0], v[1]);
      path.lineTo(current);
    } else if (upper == u'H') {
      if (!numbers(1)) break;
      current.setX(relative ? current.x() + v[0] : v[0]);
      path.lineTo(current);
    } else if (upper == u'V') {
      if (!numbers(1)) break;
      current.setY(relative ? current.y() + v[0] : v[0]);
      path.lineTo(current);
    } else if (upper == u'C') {
      if (!numbers(6)) break;
      const QPointF c1 = base + QPointF(v[0], v[1]);
      lastControl = base + QPointF(v[2], v[3]);
      current = base + QPointF(v[4], v[5]);
      path.cubicTo(c1, lastControl, current);
    } else if (upper == u'S') {
      if (!numbers(4)) break;
      const QChar p = previous.toUpper();
      // The first control mirrors the previous cubic's second control about the current point:
      // current (10,10) with control (8,6) gives (12,14). After any other command it is the
      // current point.
      const QPointF c1 = (p == u'C' || p == u'S') ? 2 * current - lastControl : current;
      lastControl = base + QPointF(v[0], v[1]);
      current = base + QPointF(v[2], v[3]);
      path.cubicTo(c1, lastControl, current);
    } else if (upper == u'Q') {
      if (!numbers(4)) break;
      lastControl = base + QPointF(v[0], v[1]);
      current = base + QPointF(v[2], v[3]);
      path.quadTo(lastControl, current);
    } else if (upper == u'T') {
      if (!numbers(2)) break;
      const QChar p = previous.toUpper();
      // The mirrored control is stored in lastControl, so a chain of T commands keeps reflecting.
      lastControl = (p == u'Q' || p == u'T') ? 2 * current - lastControl : current;
      current = base + QPointF(v[0], v[1]);
      path.quadTo(lastControl, current);
    } else if (upper == u'A') {
      bool large = false, sweep = false;
      // Arc arguments are the radii, the rotation, the two flags and then the endpoint. Any
      // missing one ends the parse.
      if (!reader.Number(v[0]) || !reader.Number(v[1]) || !reader.Number(v[2]) ||
          !reader.Flag(large) || !reader.Flag(sweep) || !reader.Number(v[3]) ||
          !reader.Number(v[4]))
        break;
      const QPointF to = base + QPointF(v[3], v[4]);
      ArcTo(path, current, v[0], v[1], v[2], large, sweep, to);
      current = to;
    } else {
      break;
    }
    // Kept for the S and T reflection. After an implicit repeat following M this is already L or
    // l.
    previous = command;
  }
  return path;
}

}  // namespace lunavia::gui
