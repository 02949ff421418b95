#pragma once

#include "analisar/DialogTitleColor.h"
#include "ui/Interaction.h"

#include <cstdint>
#include <type_traits>

namespace lunavia::gui {

using lunavia::TDialogButton;
using lunavia::TDialogButtons;
using lunavia::TDialogTypeMessage;

using lunavia::TDialogBoxTitleColor;

static_assert(sizeof(TDialogButtons) == sizeof(std::uint16_t) &&
                  std::is_trivially_copyable_v<TDialogButtons>,
              "a button set is its 16 bits");

/// The button set whose bit n stands for the button of ordinal n.
constexpr TDialogButtons ButtonsFromBits(std::uint16_t ABits) {
  return TDialogButtons::FromBits(ABits);
}

}  // namespace lunavia::gui
