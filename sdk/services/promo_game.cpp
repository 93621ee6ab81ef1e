/*
 * Binds one promoted app to a button and an image, then loads its icons and cycles through them.
 * intitGame() sets the app and has to run before show(), which does nothing without one. Each
 * picture that arrives is put in ListTT and calls tryAnimate(), which starts the animate() routine
 * once the set is complete.
 */
#include "sdk/services/promo_game.h"

#include <algorithm>

#include "sdk/services/fir_helper.h"
#include "sdk/services/image_loader.h"

namespace mygame::sdk {

void PromoGame::intitGame(engine::Button* button, engine::Image* image, const std::optional<PromoGameOb>& app) {
    uiBt = button;
    uiImg = image;
    intitGame(app);
}

void PromoGame::intitGame(const std::optional<PromoGameOb>& app) {
    gameOb = app;
    idxImg = 0;
    isLoadOk = false;
    // Requests made for the previous app carry the old number, so their callbacks drop the answer.
    // Otherwise a late picture could land among the new app's pictures, or past their end.
    ++generation_;
    if (isani) {
        stopAllCoroutines();
        isani = false;
    }
    // Has to happen before clickToken_ is overwritten, or the old listener could no longer be
    // removed. boundButton_ may differ from uiBt, which the three-argument form has just replaced.
    if (boundButton_) boundButton_->onClick.removeListener(clickToken_);
    boundButton_ = nullptr;
    if (!uiBt || !gameOb) return;
    boundButton_ = uiBt;
    // A click belongs to the app only while its view shows: a button whose icon has not arrived
    // shows its own face, and its click is the face's (the HUD's "MORE" opens the more-games list).
    clickToken_ = boundButton_->onClick.addListener([this] {
        if (gameOb && gameObject().activeInHierarchy()) FIRhelper::onClickPromoGame(*gameOb);
    });
}

void PromoGame::show(const engine::Sprite& sprite) {
    if (!uiImg || !gameOb || gameOb->getImgs().empty() || !ImageLoader::Instance) return;
    engine::Ref<PromoGame> self = this;
    const int generation = generation_;
    if (sprite.empty()) {
        ImageLoader::Instance->LoadImageSprite(gameOb->getImg(0), kIconSide, kIconSide,
                                               [self, generation](const engine::Sprite& first) {
                                                   // An empty answer ends here, because show() with an
                                                   // empty sprite would request the same picture again.
                                                   if (self && self->generation_ == generation && !first.empty())
                                                       self->show(first);
                                               });
        return;
    }
    isLoadOk = true;
    gameObject().setActive(true);
    uiImg->sprite = sprite;
    // Sized in full before the other requests go out, so answers can fill their slots in any
    // order. An empty sprite marks a picture that has not arrived.
    gameOb->ListTT.assign(gameOb->getImgs().size(), engine::Sprite{});
    gameOb->ListTT[0] = sprite;
    for (int i = 1; i < static_cast<int>(gameOb->getImgs().size()); ++i)
        ImageLoader::Instance->LoadImageSprite(gameOb->getImg(i), kIconSide, kIconSide,
                                               [self, generation, i](const engine::Sprite& picture) {
                                                   if (!self || self->generation_ != generation || picture.empty()) return;
                                                   self->gameOb->ListTT[static_cast<size_t>(i)] = picture;
                                                   self->tryAnimate();
                                               });
    tryAnimate();
}

void PromoGame::tryAnimate() {
    const auto& pictures = gameOb->ListTT;
    // The flag keeps a second routine from starting, and a single picture has nothing to cycle
    // through.
    if (isani || pictures.size() < 2 || !gameObject().activeInHierarchy()) return;
    if (std::any_of(pictures.begin(), pictures.end(), [](const engine::Sprite& s) { return s.empty(); })) return;
    isani = true;
    startCoroutine(animate());
}

engine::Co PromoGame::animate() {
    while (true) {
        uiImg->sprite = gameOb->ListTT[static_cast<size_t>(idxImg)];
        co_await engine::wait(kStepSeconds);
        if (++idxImg >= static_cast<int>(gameOb->ListTT.size())) {
            idxImg = 0;
            uiImg->sprite = gameOb->ListTT[0];
            co_await engine::wait(kRestSeconds);
        }
    }
}

// Clearing the flag lets a later show() start the routine again. idxImg is kept, so it goes on
// from the picture it had reached unless intitGame() resets it.
void PromoGame::onDisable() { isani = false; }  // its routine ends with the object

void PromoGame::onDestroy() {
    // The button may outlive this view: its click must not reach it.
    if (boundButton_) boundButton_->onClick.removeListener(clickToken_);
}

}  // namespace mygame::sdk
