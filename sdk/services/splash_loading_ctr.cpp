/*
 * Drives the start-up progress bar and tells SDKManager when loading is over. create() builds the
 * object, showLoading() sets the durations, and update() advances timeRun until it reaches
 * toTimeWait. The bar measures time, not work done; arriving configuration only makes it run
 * faster.
 */
#include "sdk/services/splash_loading_ctr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/sdk_manager.h"

namespace mygame::sdk {

SplashLoadingCtr* SplashLoadingCtr::create(engine::World& world, engine::GameObject* canvas) {
    if (!canvas) return nullptr;  // a run without the SDK's canvas has no splash
    std::shared_ptr<const engine::Template> t = world.resources().load<engine::Template>(kTemplate);
    if (!t) {
        engine::log::warn(std::string("mysdk: splash: no template ") + kTemplate + ", loading ends at once");
        return nullptr;
    }
    engine::GameObject* splash = world.instantiate(*t, &canvas->transform());
    auto* ctr = splash->getComponent<SplashLoadingCtr>();
    if (!ctr) {
        engine::log::error(std::string("mysdk: splash: ") + kTemplate + " has no SplashLoadingCtr");
        // The half-built splash is removed and null is returned, on which SDKManager::start()
        // finishes loading at once.
        world.destroy(splash);
    }
    return ctr;
}

void SplashLoadingCtr::showLoading(float time, int isWaitCondition, float minwait) {
    gameObject().setActive(true);
    if (auto* rect = gameObject().getComponent<engine::RectTransform>()) rect->stretch();
    // Holds back the timed first-open checks while the bar is visible; update() lifts this at the
    // end.
    if (SDKManager::Instance) SDKManager::Instance->isAllowShowFirstOpen = false;
    isWaitConfig = isWaitCondition;
    toTimeWait = time;
    minWait = std::max(minwait, kShortestWait);
    stateGetCf = 0;
    if (isWaitCondition == 1) toTimeWait = minWait;  // the SDK's level check always passes
    // The floor of 2 seconds also keeps the divisor in fillAmount() above zero.
    toTimeWait = std::max(toTimeWait, kShortestWait);
    if (isWaitConfig && !configToken_) {
        // The callback holds a handle instead of a bare pointer, so a configuration that arrives
        // after the splash has gone does nothing.
        engine::Ref<SplashLoadingCtr> self(this);
        configToken_ = FIRhelper::subscribeGetconfig([self] {
            if (SplashLoadingCtr* s = self.get()) s->onGetConfig();
        });
    }
    // For 3 seconds this gives 2.25 and 0.75.
    timestep1 = perStep * toTimeWait;
    timestep2 = toTimeWait - timestep1;
    timeRun = 0;
    kTime = 1;
    finished_ = false;
    show(0);
}

void SplashLoadingCtr::onGetConfig() { stateGetCf = 1; }

// With toTimeWait 3, a timeRun of 1.5 gives 0.6, 2.25 gives 0.9 and 3 gives 1, so both branches
// meet at the joint.
float SplashLoadingCtr::fillAmount() const {
    if (timeRun <= timestep1) return timeRun * 0.9f / perStep / toTimeWait;
    return 0.9f + (timeRun - timestep1) * 0.1f / ((1 - perStep) * toTimeWait);
}

void SplashLoadingCtr::show(float fill) {
    if (engine::Image* img = imgFill.get()) img->fillAmount = std::clamp(fill, 0.f, 1.f);
    if (engine::Text* text = txtPercent.get()) {
        // The small addition absorbs float error: 89.99999 shows as 90, not 89.
        const int percent = std::min(100, static_cast<int>(std::floor(fill * 100 + 1e-4f)));
        text->setText(std::to_string(percent) + "%");
    }
}

void SplashLoadingCtr::update() {
    if (finished_) return;
    // State 3 keeps this from running twice. With a time of 10, a minimum of 2 and configuration
    // at 4, the remaining 6 seconds pass in 2.
    if (stateGetCf == 1 && timeRun >= minWait) {
        stateGetCf = 3;
        kTime = 3;
    }
    timeRun += world().time().unscaledDeltaTime * kTime;
    if (timeRun < toTimeWait) {
        show(fillAmount());
        return;
    }
    finished_ = true;
    show(1);
    if (SDKManager* sdk = SDKManager::Instance) {
        // Must come before onSplashFinishLoding(), which may set the flag to false again.
        sdk->isAllowShowFirstOpen = true;
        sdk->splashLoadingCtr = nullptr;
        sdk->onSplashFinishLoding();
    }
    gameObject().setActive(false);
    world().destroy(&gameObject());
}

void SplashLoadingCtr::onDestroy() {
    if (configToken_) FIRhelper::unsubscribeGetconfig(configToken_);
    // Clears the manager's pointer only if it still points to this splash.
    if (SDKManager::Instance && SDKManager::Instance->splashLoadingCtr == this) SDKManager::Instance->splashLoadingCtr = nullptr;
}

}  // namespace mygame::sdk
