/*
 * Sells permanent upgrades against the player's balance. A button press goes through pay, which
 * takes the price or refuses; a paid press then raises the stored price, level and value and
 * redraws the row. Levels and prices are not kept in the component but read from
 * DataUpgradeItemMenu at each refresh, so a redraw has to follow the setters. Each refresh also
 * updates the HUD's money and checks the covers of all three rows, because they share one balance.
 */
#include "game/ui/upgrade_menu.h"

#include <string>

#include "engine/storage/store.h"
#include "game/flow/audio_manager.h"
#include "game/flow/singleton.h"
#include "game/save/data_upgrade_item_menu.h"
#include "game/save/utils.h"
#include "game/ui/ui_controller.h"

namespace {

using D = DataUpgradeItemMenu;

void show(const engine::Ref<engine::GameObject>& o) {
    if (o) o->setActive(true);
}

void play(const engine::Ref<engine::ParticleSystem>& p) {
    if (p) p->play();
}

void setText(engine::Text* text, std::string_view s) {
    if (text) text->setText(s);
}

// The handler of a button; it does nothing once the menu is gone.
template <void (UpgradeMenu::*press)()>
void bind(const engine::Ref<engine::Button>& button, UpgradeMenu* menu) {
    if (!button) return;
    button->onClick.addListener([self = engine::Ref<UpgradeMenu>(menu)] {
        if (UpgradeMenu* m = self.get()) (m->*press)();
    });
}

// A row's cover takes the presses of the button below it (until the scene loads again) and
// answers them with the reason: the money is short, or the speed is at its maximum.
void bindCover(const engine::Ref<engine::GameObject>& cover, UpgradeMenu* menu, bool speedRow) {
    engine::Button* button = cover ? cover->getComponent<engine::Button>() : nullptr;
    if (!button) return;
    button->onClick.addListener([self = engine::Ref<UpgradeMenu>(menu), speedRow] {
        // On the speed row the maximum is tested first: once it is reached, a press on the cover
        // opens no popup, even if the balance is short as well.
        if (UpgradeMenu* m = self.get(); m && !(speedRow && m->speedAtMax())) m->tellMoneyShort();
    });
}

}  // namespace

void UpgradeMenu::reflect(engine::Fields<UpgradeMenu>& f) {
    f("btnDamage", &UpgradeMenu::btnDamage)("btnMoney", &UpgradeMenu::btnMoney)("btnSpeed", &UpgradeMenu::btnSpeed)(
        "theAmountAddedAfterEachUpgrade_Damage", &UpgradeMenu::theAmountAddedAfterEachUpgrade_Damage)(
        "theAmountAddedAfterEachUpgrade_Money", &UpgradeMenu::theAmountAddedAfterEachUpgrade_Money)(
        "theAmountAddedAfterEachUpgrade_Speed", &UpgradeMenu::theAmountAddedAfterEachUpgrade_Speed)(
        "damagePlus", &UpgradeMenu::damagePlus)("moneyPlus", &UpgradeMenu::moneyPlus)("speedPlus", &UpgradeMenu::speedPlus)(
        "maxSpeedPlus", &UpgradeMenu::maxSpeedPlus)("textLevelDamage", &UpgradeMenu::textLevelDamage)(
        "textLevelMoney", &UpgradeMenu::textLevelMoney)("textLevelSpeed", &UpgradeMenu::textLevelSpeed)(
        "textMoneyDamage", &UpgradeMenu::textMoneyDamage)("textMoneyMoney", &UpgradeMenu::textMoneyMoney)(
        "textMoneySpeed", &UpgradeMenu::textMoneySpeed)("textMaxSpeedUpgrade", &UpgradeMenu::textMaxSpeedUpgrade)(
        "lockUpgradeDamage", &UpgradeMenu::lockUpgradeDamage)("lockUpgradeMoney", &UpgradeMenu::lockUpgradeMoney)(
        "lockUpgradeSpeed", &UpgradeMenu::lockUpgradeSpeed)("parUpgradeDamage", &UpgradeMenu::parUpgradeDamage)(
        "parUpgradeMoney", &UpgradeMenu::parUpgradeMoney)("parUpgradeSpeed", &UpgradeMenu::parUpgradeSpeed);
}

// The first refreshes can already raise covers, so a row the player cannot afford is locked from
// the start.
void UpgradeMenu::awake() {
    UpdateUIDamage();
    UpdateUIMoney();
    UpdateUISpeed();
    bind<&UpgradeMenu::UpgradeDamage>(btnDamage, this);
    bind<&UpgradeMenu::UpgradeMoney>(btnMoney, this);
    bind<&UpgradeMenu::UpgradeSpeed>(btnSpeed, this);
    bindCover(lockUpgradeDamage, this, false);
    bindCover(lockUpgradeMoney, this, false);
    bindCover(lockUpgradeSpeed, this, true);
}

void UpgradeMenu::start() {
    // At the maximum the cover is already up through the refresh in awake; this call adds the
    // maximum text.
    if (speedAtMax()) showSpeedMax();
}

void UpgradeMenu::UpgradeDamage() {
    engine::Store::Transaction together;  // the price with the upgrade it bought
    // The price is read before the setters below raise it, so the charge is the one the row was
    // showing. A refusal leaves price, level and value as they were.
    if (!pay(D::GetMoneyBuyUpgradeDamage())) {
        UpdateUIDamage();
        return;
    }
    D::SetMoneyBuyUpgradeDamage(theAmountAddedAfterEachUpgrade_Damage);
    D::SetLevelUpgradeDamage();
    D::SetValueUpgradeDamage(damagePlus);
    // Redrawn after all three setters, so the row shows the new level and the next price, and the
    // covers are judged by that next price.
    UpdateUIDamage();
    play(parUpgradeDamage);
}

void UpgradeMenu::UpgradeMoney() {
    engine::Store::Transaction together;
    if (!pay(D::GetMoneyBuyUpgradeMoney())) {
        UpdateUIMoney();
        return;
    }
    // With a step of 100, each purchase makes the next one 200 dearer.
    D::SetMoneyBuyUpgradeMoney(2 * theAmountAddedAfterEachUpgrade_Money);
    D::SetLevelUpgradeMoney();
    D::SetValueUpgradeMoney(moneyPlus);
    UpdateUIMoney();
    play(parUpgradeMoney);
}

void UpgradeMenu::UpgradeSpeed() {
    engine::Store::Transaction together;
    UpdateUISpeed();
    // This test stands before pay, so a press at the maximum costs nothing.
    if (speedAtMax()) {
        showSpeedMax();
        return;
    }
    // Must be read before SetLevelUpgradeSpeed, since the price grows by the step times the level
    // held before the purchase: at level 3 with a step of 100 it rises by 300. Reading it later
    // would add 400.
    int levelBefore = D::GetLevelUpgradeSpeed();
    if (!pay(D::GetMoneyBuyUpgradeSpeed())) {
        UpdateUISpeed();
        return;
    }
    D::SetMoneyBuyUpgradeSpeed(theAmountAddedAfterEachUpgrade_Speed * levelBefore);
    D::SetLevelUpgradeSpeed();
    D::SetValueUpgradeSpeed(speedPlus);
    UpdateUISpeed();
    play(parUpgradeSpeed);
}

void UpgradeMenu::UpdateUIDamage() {
    refreshRow(textLevelDamage.get(), textMoneyDamage.get(), D::GetLevelUpgradeDamage(), D::GetMoneyBuyUpgradeDamage());
}

void UpgradeMenu::UpdateUIMoney() {
    refreshRow(textLevelMoney.get(), textMoneyMoney.get(), D::GetLevelUpgradeMoney(), D::GetMoneyBuyUpgradeMoney());
}

void UpgradeMenu::UpdateUISpeed() {
    refreshRow(textLevelSpeed.get(), textMoneySpeed.get(), D::GetLevelUpgradeSpeed(), D::GetMoneyBuyUpgradeSpeed());
}

// The stored value may pass the maximum, because only the value before a purchase is tested: with
// a maximum of 1 and a step of 0.2, a value of 0.9 still allows one more purchase and ends at 1.1.
bool UpgradeMenu::speedAtMax() const { return D::GetValueUpgradeSpeed() >= maxSpeedPlus; }

void UpgradeMenu::showSpeedMax() {
    setText(textMaxSpeedUpgrade.get(), textMax);
    show(lockUpgradeSpeed);
}

// Covers are checked for all rows, not just this one: a purchase here may leave too little for
// another row whose own price did not change.
void UpgradeMenu::refreshRow(engine::Text* level, engine::Text* price, int levelValue, int priceValue) {
    setText(level, "LEVEL " + std::to_string(levelValue));
    setText(price, std::to_string(priceValue));
    updateHudMoney();
    updateLocks();
}

// Covers are only ever shown here: the scene's next load brings them back hidden.
void UpgradeMenu::updateLocks() {
    // The comparison matches the one in pay: a balance of 300 against a price of 300 leaves the
    // row open, and the purchase goes through.
    int balance = Utils::GetTotalMoney();
    if (balance < D::GetMoneyBuyUpgradeDamage()) show(lockUpgradeDamage);
    if (balance < D::GetMoneyBuyUpgradeMoney()) show(lockUpgradeMoney);
    if (balance < D::GetMoneyBuyUpgradeSpeed() || speedAtMax()) show(lockUpgradeSpeed);
}

void UpgradeMenu::tellMoneyShort() {
    if (UIController* hud = Singleton<UIController>::Instance()) hud->PopupError(notEnoughMoneyText);
}

// Callers must stop on false, before touching any stored upgrade value. The popup for a short
// balance is raised here, so they need not show it themselves.
bool UpgradeMenu::pay(int price) {
    if (Utils::GetTotalMoney() < price) {
        tellMoneyShort();
        return false;
    }
    playUpgradeSound();
    Utils::RemoveMoney(price);
    return true;
}

void UpgradeMenu::updateHudMoney() {
    if (UIController* hud = Singleton<UIController>::Instance()) hud->UpdateMoney();
}

void UpgradeMenu::playUpgradeSound() {
    PlaySound(Sound::Upgrade);
}
