/*
 * Builds the icon outlines for buttons, dialog types and window actions as SVG-style path strings,
 * with coordinates in a 24-unit square. Each icon is one QString assembled by concatenating
 * subpaths, so pieces can be reused: the local Circle helper, shared fragments such as the small
 * cross, or another icon's whole path. Several icons are plain aliases of others, so changing one
 * changes its alias too. Fragments end with a space, or the next one begins with one, so
 * concatenated commands stay separated.
 */
#include "PathData.h"

namespace lunavia::gui {

namespace {

/// A full circle as two half arcs.
QString Circle(double cx, double cy, double r) {
  // An arc whose start and end points are the same draws nothing, so the circle is split into two
  // half arcs. For example, Circle(12, 12, 10) gives "M2 12 A10 10 0 1 0 22 12 A10 10 0 1 0 2 12 Z
  // ".
  return QStringLiteral("M%1 %2 A%3 %3 0 1 0 %4 %2 A%3 %3 0 1 0 %1 %2 Z ")
      .arg(cx - r)
      .arg(cy)
      .arg(r)
      .arg(cx + r);
}

// Shared by Cancel, and through it Error, and by Close. It sits inside their outlines, so it needs
// a fill rule that cuts holes to show.
const char* const kSmallCross =
    "M8.5 7.1 L12 10.6 L15.5 7.1 L16.9 8.5 L13.4 12 L16.9 15.5 L15.5 16.9 L12 13.4 "
    "L8.5 16.9 L7.1 15.5 L10.6 12 L7.1 8.5 Z ";

// Only the hook of the mark; Help adds the dot as a separate small circle.
const char* const kQuestionMark =
    "M8.2 9.5 A3.8 3.8 0 1 1 14.69 12.19 L13 13.6 V15 H11 V13.2 L13.41 10.91 "
    "A2 2 0 1 0 10 9.5 Z ";

}  // namespace

QString TLibPathDataButtons::Confirm() {
  return Circle(12, 12, 10) + QStringLiteral(
                                  "M10.6 16.2 L6.4 12 L7.8 10.6 L10.6 13.4 L16.2 7.8 "
                                  "L17.6 9.2 Z");
}

QString TLibPathDataButtons::Cancel() {
  return Circle(12, 12, 10) + QString::fromLatin1(kSmallCross);
}

QString TLibPathDataButtons::Copy() {
  return QStringLiteral(
      "M4 2 H15 V4 H6 V17 H4 Z "
      "M9 6 H19 A1 1 0 0 1 20 7 V21 A1 1 0 0 1 19 22 H9 A1 1 0 0 1 8 21 V7 A1 1 0 0 1 9 6 Z "
      "M10 8 V20 H18 V8 Z");
}

QString TLibPathDataButtons::Yes() {
  return QStringLiteral("M9 16.2 L4.8 12 L3.4 13.4 L9 19 L21 7 L19.6 5.6 Z");
}

QString TLibPathDataButtons::No() {
  return QStringLiteral(
      "M6.4 4.9 L12 10.6 L17.6 4.9 L19.1 6.4 L13.4 12 L19.1 17.6 L17.6 19.1 L12 13.4 L6.4 19.1 "
      "L4.9 17.6 L10.6 12 L4.9 6.4 Z");
}

QString TLibPathDataButtons::OK() {
  return QStringLiteral(
      "M6.5 6 A5 6 0 1 0 6.5 18 A5 6 0 1 0 6.5 6 Z "
      "M6.5 8 A3 4 0 1 1 6.5 16 A3 4 0 1 1 6.5 8 Z "
      "M13.5 6 H15.5 V11.2 L19.9 6 H22.5 L17.7 11.6 L22.7 18 H20.1 L16.4 13.1 L15.5 14.1 V18 "
      "H13.5 Z");
}

QString TLibPathDataButtons::Abort() {
  // Both circles are drawn with the same arc flags, so the 7.5 circle cuts a ring out of the 10
  // circle only under an even-odd fill.
  return Circle(12, 12, 10) + Circle(12, 12, 7.5) +
         QStringLiteral("M7.83 6.27 L17.73 16.17 L16.17 17.73 L6.27 7.83 Z");
}

QString TLibPathDataButtons::Retry() {
  return QStringLiteral(
      "M19.36 7.75 A8.5 8.5 0 1 1 7.75 4.64 L6.75 2.91 L11.28 3.75 L9.75 8.1 L8.75 6.37 "
      "A6.5 6.5 0 1 0 17.63 8.75 Z");
}

QString TLibPathDataButtons::Help() {
  // The dot at (12, 17.6) sits just under the mark's stem, which ends at y 15.
  return Circle(12, 12, 10) + QString::fromLatin1(kQuestionMark) + Circle(12, 17.6, 1.2);
}

QString TLibPathDataButtons::Close() {
  return QStringLiteral(
             "M5 3 H19 A2 2 0 0 1 21 5 V19 A2 2 0 0 1 19 21 H5 A2 2 0 0 1 3 19 V5 A2 2 0 0 1 5 3 "
             "Z ") +
         QString::fromLatin1(kSmallCross);
}

QString TLibPathDataButtons::Sync() {
  return QStringLiteral(
      "M4.01 9.09 A8.5 8.5 0 0 1 19.36 7.75 L21.09 6.75 L20.25 11.28 L15.9 9.75 L17.63 8.75 "
      "A6.5 6.5 0 0 0 5.89 9.78 Z "
      "M19.99 14.91 A8.5 8.5 0 0 1 4.64 16.25 L2.91 17.25 L3.75 12.72 L8.1 14.25 L6.37 15.25 "
      "A6.5 6.5 0 0 0 18.11 14.22 Z");
}

QString TLibPathDataButtons::Save() {
  return QStringLiteral(
             "M4 3 H17 L21 7 V20 A1 1 0 0 1 20 21 H4 A1 1 0 0 1 3 20 V4 A1 1 0 0 1 4 3 Z "
             "M6 5 V9 H15 V5 Z ") +
         Circle(12, 15, 3);
}

QString TLibPathDataButtons::Share() {
  return QStringLiteral(
      "M4 10 H7 V19 H17 V10 H20 V21 H4 Z "
      "M12 2 L17 7 H13.2 V15 H10.8 V7 H7 Z");
}

QString TLibPathDataButtons::Show() {
  // An eye: two quadratic curves meet at x 1 and x 23, with an iris ring and a pupil.
  return QStringLiteral("M1 12 Q12 1 23 12 Q12 23 1 12 Z ") + Circle(12, 12, 4) + Circle(12, 12, 2);
}

QString TLibPathDataButtons::Hide() {
  // The leading space keeps the slash from running into Show's final "Z ".
  return Show() + QStringLiteral(" M3.4 2 L22 20.6 L20.6 22 L2 3.4 Z");
}

// Error, Confirmation and View return other icons unchanged, so editing Cancel, Help or Show also
// changes these.
QString TLibPathDataDialogType::Error() {
  return TLibPathDataButtons::Cancel();
}

QString TLibPathDataDialogType::Warning() {
  return QStringLiteral("M12 2 L23 21 H1 Z M11 8 H13 L12.7 15 H11.3 Z ") + Circle(12, 18, 1.1);
}

QString TLibPathDataDialogType::Information() {
  return Circle(12, 12, 10) + Circle(12, 7.5, 1.3) +
         QStringLiteral("M10.9 10.5 H13.1 V17.5 H10.9 Z");
}

QString TLibPathDataDialogType::Confirmation() {
  return TLibPathDataButtons::Help();
}

QString TLibPathDataWindow::Folder() {
  return QStringLiteral(
      "M3 6 A1 1 0 0 1 4 5 H9.5 L11.5 7 H20 A1 1 0 0 1 21 8 V18 A1 1 0 0 1 20 19 H4 "
      "A1 1 0 0 1 3 18 Z");
}

QString TLibPathDataWindow::Search() {
  return Circle(10, 10, 6.5) + Circle(10, 10, 4.5) +
         QStringLiteral("M14.2 15.6 L15.6 14.2 L21.5 20.1 L20.1 21.5 Z");
}

QString TLibPathDataWindow::Sql() {
  // Top ellipse as a ring, then two bands of the body separated by thin gaps.
  return QStringLiteral(
      "M4 5.5 A8 3 0 0 1 20 5.5 A8 3 0 0 1 4 5.5 Z "
      "M6 5.5 A6 1.6 0 0 0 18 5.5 A6 1.6 0 0 0 6 5.5 Z "
      "M4 8.2 A8 3 0 0 0 20 8.2 V12.2 A8 3 0 0 1 4 12.2 Z "
      "M4 14.9 A8 3 0 0 0 20 14.9 V18.5 A8 3 0 0 1 4 18.5 Z");
}

QString TLibPathDataWindow::View() {
  return TLibPathDataButtons::Show();
}

QString TLibPathDataWindow::Prepare() {
  // Small cylinder drawn inside the Retry arrow, which circles around it.
  return TLibPathDataButtons::Retry() + QStringLiteral(
                                            " M9 9 A3 1.1 0 0 1 15 9 A3 1.1 0 0 1 9 9 Z "
                                            "M9 10.4 A3 1.1 0 0 0 15 10.4 V15 A3 1.1 0 0 1 9 15 Z");
}

}  // namespace lunavia::gui
