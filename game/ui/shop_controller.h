#pragma once
// The shop panel: a weapon tab and a hat tab of cards, a preview of the chosen item as a 3D model
// under `postionModeReviewInShop`, and the sprites every card draws its faces with.
#include <vector>

#include "engine/core/template.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "game/flow/singleton.h"

class ShopController : public Singleton<ShopController> {
public:
    using Super = engine::Component;
    static constexpr float hatPreviewHeight = -2.5f;

    engine::Ref<engine::Button> BtnWeapon, BtnHat, closeShop;
    engine::Ref<engine::GameObject> shopGun, shopHat;  // the two tab pages
    engine::Ref<engine::Transform> getchildObject;      // holds the cards
    engine::Ref<engine::Transform> postionModeReviewInShop;
    std::vector<engine::ResourceRef<engine::Template>> weaponReview;  // by weapon index
    std::vector<engine::Sprite> backgroundItem;   // card frames, by TypeBackGroundItem
    std::vector<engine::Sprite> IconStatusLock;   // 0 locked, 1 selected
    std::vector<engine::Sprite> iconSelectItems;  // button faces: 0 owned, 1 advertisement, 2 locked
    engine::Ref<engine::GameObject> weapon, Hat;  // the previews shown now
    // The tab buttons' colours: the open tab stands out from the other.
    engine::Color tabOpenColor{0.95f, 0.72f, 0.2f};
    engine::Color tabClosedColor{0.2f, 0.3f, 0.45f};

    static void reflect(engine::Fields<ShopController>& f);

    // Replace the preview with weapon `_index` or hat `_index`; null when there is no model for it.
    engine::GameObject* SwitchWeapons(int _index);
    engine::GameObject* SwitchHats(int _index);

protected:
    void awake() override;
    void start() override;

private:
    void showTab(bool weapons);
    void markTabs(bool weapons);
    void destroyPreviews();
};
