#pragma once

#include <QString>

namespace lunavia::gui {

/// Vector icons of the dialog buttons, as path data on a 24-unit grid (see PathFromData).
/// Shapes with holes rely on the odd-even fill rule.
class TLibPathDataButtons {
public:
  TLibPathDataButtons() = delete;
  static QString Confirm();
  static QString Cancel();
  static QString Copy();
  static QString Yes();
  static QString No();
  static QString OK();
  static QString Abort();
  static QString Retry();
  static QString Help();
  static QString Close();
  static QString Sync();
  static QString Save();
  static QString Share();
  static QString Show();
  static QString Hide();
};

/// Vector icons of the message types, on a 24-unit grid.
class TLibPathDataDialogType {
public:
  TLibPathDataDialogType() = delete;
  /// A circle with a cross.
  static QString Error();
  /// A triangle with an exclamation mark.
  static QString Warning();
  /// A circle with an "i".
  static QString Information();
  /// A circle with a question mark.
  static QString Confirmation();
};

/// The window's own icons, on a 24-unit grid.
class TLibPathDataWindow {
public:
  TLibPathDataWindow() = delete;
  static QString Folder();
  static QString Search();
  /// A database cylinder: the listing statement of the analysis panel.
  static QString Sql();
  /// An eye: viewing a listing.
  static QString View();
  /// A database inside a circular arrow: preparing a database for a new start.
  static QString Prepare();
};

/// The static provider of every vector icon of the program.
class TLibPathData {
public:
  TLibPathData() = delete;
  using Button = TLibPathDataButtons;
  using DialogType = TLibPathDataDialogType;
  using Window = TLibPathDataWindow;
};

}  // namespace lunavia::gui
