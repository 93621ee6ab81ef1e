#pragma once
// The splash progress screen of the first load ("Popup/PopupSplashLoading"): a bar and a
// percentage that run to full over the given time, 0.9 after three quarters of it and the last
// tenth over the rest. While it runs the first-open ad may not show; when full it tells
// SDKManager that loading has finished and removes itself.
//
// With a wait for remote configuration the bar runs three times as fast once the configuration
// has arrived and the minimum wait has passed. Time is real time: the splash runs on while the
// game is paused.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace mygame::sdk {

class SplashLoadingCtr : public engine::Component {
public:
    static constexpr const char* kTemplate = "Popup/PopupSplashLoading";
    static constexpr float perStep = 0.75f;
    static constexpr float kShortestWait = 2;

    engine::Ref<engine::Image> imgFill;  // filled from 0 to 1
    engine::Ref<engine::Text> txtPercent;

    int isWaitConfig = 0;
    float toTimeWait = 3, minWait = 2;
    int stateGetCf = 0;  // 1 once the configuration has arrived, 3 once the bar has sped up
    float timestep1 = 0, timestep2 = 0, timeRun = 0, kTime = 1;

    static void reflect(engine::Fields<SplashLoadingCtr>& f) {
        f("imgFill", &SplashLoadingCtr::imgFill, {.about = "the progress bar's fill, from 0 to 1"})(
            "txtPercent", &SplashLoadingCtr::txtPercent, {.about = "the progress in per cent"});
    }

    // The splash from its template under `canvas` (its stretched root); null when no canvas is
    // given, or (logged) when the content has no template.
    static SplashLoadingCtr* create(engine::World& world, engine::GameObject* canvas);

    void showLoading(float time, int isWaitCondition, float minwait);
    void onGetConfig();
    float fillAmount() const;

    void update() override;
    void onDestroy() override;

private:
    void show(float fill);
    int configToken_ = 0;  // a CBGetconfig subscription; ids start at 1
    bool finished_ = false;
};

}  // namespace mygame::sdk
