/*
 * Passes diamond changes to the save, then redraws the balance read from it.
 */
#include "game/ui/diamond.h"

#include <string>

#include "game/save/utils.h"

void Diamond::UpdateText() {
    if (txtDiamond) txtDiamond->setText(std::to_string(Utils::GetAmountDiamond()));
}

void Diamond::AddDiamond(int amount) {
    Utils::SetAmountDiamond(amount);
    UpdateText();
}
