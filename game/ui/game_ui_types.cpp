/*
 * Enters the UI component classes in the engine's class registry, each under a string name.
 * registerGameUiTypes() has to run before anything looks one of these names up. The strings are
 * separate from the C++ names, so renaming a class leaves its key as it was, while changing a
 * string breaks whatever still uses the old one.
 */
#include "game/ui/game_ui_types.h"

#include "game/ui/boss_contract.h"
#include "game/ui/boss_reward.h"
#include "game/ui/button_controller.h"
#include "game/ui/diamond.h"
#include "game/ui/feedback_fx.h"
#include "game/ui/fxd_money.h"
#include "game/ui/hud_gauges.h"
#include "game/ui/game_completed.h"
#include "game/ui/game_wait_continue.h"
#include "game/ui/keyboard_controls.h"
#include "game/ui/loading_controller.h"
#include "game/ui/popup_controller.h"
#include "game/ui/rating_panel.h"
#include "game/ui/scroller_texture.h"
#include "game/ui/select_character.h"
#include "game/ui/select_hat.h"
#include "game/ui/select_weapon.h"
#include "game/ui/setting_controller.h"
#include "game/ui/shop_controller.h"
#include "game/ui/stage_card.h"
#include "game/ui/tutorial_prompts.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_mesh_renderer.h"
#include "game/ui/upgrade_menu.h"
#include "sdk/services/services_types.h"

namespace game {

void registerGameUiTypes() {
    mygame::sdk::registerPromoTypes();  // the HUD's promo button and row
    engine::ClassRegistry::add<UpgradeMenu>("UpgradeMenu");
    engine::ClassRegistry::add<ShopController>("ShopController");
    engine::ClassRegistry::add<SelectWeapon>("SelectWeapon");
    engine::ClassRegistry::add<SelectHat>("SelectHat");
    engine::ClassRegistry::add<SelectCharacter>("SelectCharacter");
    engine::ClassRegistry::add<Diamond>("Diamond");
    engine::ClassRegistry::add<BossContract>("BossContract");
    engine::ClassRegistry::add<BossReward>("BossReward");
    engine::ClassRegistry::add<UIController>("UIController");
    engine::ClassRegistry::add<HudGauges>("HudGauges");
    // Looks for UIController and Canvas on its own object; without them there is no level-clear
    // effect and numbers are placed at scale 1.
    engine::ClassRegistry::add<FeedbackFx>("FeedbackFx");
    engine::ClassRegistry::add<StageCard>("StageCard");
    engine::ClassRegistry::add<TutorialPrompts>("TutorialPrompts");
    engine::ClassRegistry::add<SettingController>("SettingController");
    // Needs an Image on the same object, or it neither tints nor pulses.
    engine::ClassRegistry::add<ButtonController>("ButtonController");
    engine::ClassRegistry::add<PopupController>("PopupController");
    engine::ClassRegistry::add<LoadingController>("LoadingController");
    // Its buttons must be set before awake(), which adds the click listeners only to those
    // present.
    engine::ClassRegistry::add<GameCompleted>("GameCompleted");
    engine::ClassRegistry::add<GameWaitContinue>("GameWaitContinue");
    engine::ClassRegistry::add<KeyboardControls>("KeyboardControls");
    // Treats each direct child of its object as a coin, so nothing else belongs directly under it.
    engine::ClassRegistry::add<FXD_Money>("FXD_Money");
    engine::ClassRegistry::add<ScrollerTexture>("ScrollerTexture");
    engine::ClassRegistry::add<UIMeshRenderer>("UIMeshRenderer");
    engine::ClassRegistry::add<RatingPanel>("RatingPanel");
    // No included header bears this class's name; it comes in through one of the others.
    engine::ClassRegistry::add<StarButton>("StarButton");
}

}  // namespace game
