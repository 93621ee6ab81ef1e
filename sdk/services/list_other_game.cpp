/*
 * Fills a row of promotion slots from the rotation. awake lays out each slot's icon once and gives
 * it the placeholder; onEnable then takes the next apps, hides the slots left over and shows each
 * icon, but only from what the picture loader already has cached.
 */
#include "sdk/services/list_other_game.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/image_loader.h"

namespace mygame::sdk {

void ListOtherGame::awake() {
    // The icon sits inside its slot's frame.
    for (auto& slot : listGames) {
        if (!slot || !slot->uiImg) continue;
        if (auto* rect = slot->uiImg->gameObject().getComponent<engine::RectTransform>()) {
            // With a zero sizeDelta the anchors alone set the size: 86.25% of the parent's width
            // and 83.75% of its height.
            rect->anchorMin = {0.06875f, 0.09375f};
            rect->anchorMax = {0.93125f, 0.93125f};
            rect->anchoredPosition = {0, 0};
            rect->sizeDelta = {0, 0};
        }
        slot->uiImg->sprite = spGameDef;
    }
}

void ListOtherGame::onEnable() {
    std::vector<PromoGameOb> row = FIRhelper::getListGamePromo(kSlots);
    if (obList) obList->setActive(!row.empty());
    if (row.empty()) return;
    for (size_t i = 0; i < listGames.size(); ++i) {
        if (!listGames[i]) continue;
        listGames[i]->gameObject().setActive(i < row.size());
        if (i >= row.size()) continue;
        listGames[i]->intitGame(row[i]);
        // This looks in memory and the cache file and starts no download; without a loader there
        // is no icon either.
        ImageLoader::PictureRef icon =
            ImageLoader::Instance ? ImageLoader::Instance->loadTexttureFromCache(ImageLoader::url2nameData(row[i].getImg(0), 1),
                                                                            PromoGame::kIconSide, PromoGame::kIconSide)
                                  : nullptr;
        if (!icon && listGames[i]->uiImg) listGames[i]->uiImg->sprite = spGameDef;
        listGames[i]->show(ImageLoader::CreateSprite(icon));
    }
}

}  // namespace mygame::sdk
