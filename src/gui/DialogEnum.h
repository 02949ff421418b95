#pragma once

#include "ui/Interaction.h"

#include <cstdint>
#include <type_traits>

namespace lunavia::gui {

using lunavia::TDialogButton;
using lunavia::TDialogButtons;
using lunavia::TDialogTypeMessage;

/// Colour pairs of a dialog's title bar.
enum TDialogBoxTitleColor { tcBlue = 0, tcRed = 1, tcGreen = 2, tcYellow = 3, tcBlack = 4 };

static_assert(sizeof(TDialogButtons) == sizeof(std::uint16_t) &&
                  std::is_trivially_copyable_v<TDialogButtons>,
              "a button set is its 16 bits");

/// The button set whose bit n stands for the button of ordinal n.
constexpr TDialogButtons ButtonsFromBits(std::uint16_t ABits) {
  return TDialogButtons::FromBits(ABits);
}

}  // namespace lunavia::gui
