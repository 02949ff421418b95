#pragma once

namespace lunavia {

/// Colour pairs of a dialog's title bar. The values are the window's own: a front end maps
/// them to its colours one to one.
enum TDialogBoxTitleColor { tcBlue = 0, tcRed = 1, tcGreen = 2, tcYellow = 3, tcBlack = 4 };

}  // namespace lunavia
