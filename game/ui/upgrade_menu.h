#pragma once
// The between-levels panel with one row per permanent upgrade (damage, money, speed): each row
// shows its level and the price of the next purchase, and its button buys it when the balance
// covers the price. Damage and money can be bought without end; speed stops at `maxSpeedPlus`.
// A row's lock cover is shown once the balance no longer covers its price (or speed is at its
// maximum) and stays shown until the scene is loaded again, even if money comes in meanwhile.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/fx/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class UpgradeMenu : public engine::Component {
public:
    using Super = engine::Component;
    static constexpr std::string_view textMax = "MAX !";
    static constexpr std::string_view notEnoughMoneyText = "NOT ENOUGH MONEY";

    engine::Ref<engine::Button> btnDamage, btnMoney, btnSpeed;
    // Price steps: damage adds its step, money twice its step, speed its step times the level
    // the purchase was made at.
    int theAmountAddedAfterEachUpgrade_Damage = 100;
    int theAmountAddedAfterEachUpgrade_Money = 100;
    int theAmountAddedAfterEachUpgrade_Speed = 100;
    // Added to the stored values per purchase; speed can no longer be bought once its value is
    // at or above `maxSpeedPlus`.
    float damagePlus = 0;
    int moneyPlus = 0;
    float speedPlus = 0;
    float maxSpeedPlus = 0;
    engine::Ref<engine::Text> textLevelDamage, textLevelMoney, textLevelSpeed;
    engine::Ref<engine::Text> textMoneyDamage, textMoneyMoney, textMoneySpeed;
    engine::Ref<engine::Text> textMaxSpeedUpgrade;
    engine::Ref<engine::GameObject> lockUpgradeDamage, lockUpgradeMoney, lockUpgradeSpeed;
    engine::Ref<engine::ParticleSystem> parUpgradeDamage, parUpgradeMoney, parUpgradeSpeed;

    static void reflect(engine::Fields<UpgradeMenu>& f);

    // The three buy buttons. Too little money changes nothing but refreshes the row and says so.
    void UpgradeDamage();
    void UpgradeMoney();
    void UpgradeSpeed();
    // Level and price texts of one row, the HUD's money, then the lock covers.
    void UpdateUIDamage();
    void UpdateUIMoney();
    void UpdateUISpeed();
    // "NOT ENOUGH MONEY" in the HUD's error popup, when the scene has a HUD; also what a press
    // on a row's cover answers.
    void tellMoneyShort();
    bool speedAtMax() const;

protected:
    void awake() override;
    void start() override;

private:
    void showSpeedMax();
    void refreshRow(engine::Text* level, engine::Text* price, int levelValue, int priceValue);
    void updateLocks();
    // Takes `price` from the balance with the upgrade sound; false, taking nothing, when the
    // balance is short.
    bool pay(int price);
    // The HUD's money text and the upgrade sound, when the scene has them.
    void updateHudMoney();
    void playUpgradeSound();
};
