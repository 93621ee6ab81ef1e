/*
 * Ties each popup and screen component class to the string under which content names it, so a
 * string changed here must change in the content too.
 */
#include "sdk/ui/sdk_ui_types.h"

#include "engine/core/reflect.h"
#include "sdk/ui/popup_manager.h"
#include "sdk/ui/popup_sample.h"
#include "sdk/ui/screen_manager.h"
#include "sdk/ui/tmp_screen.h"

namespace GamePlugins {

void registerSdkUiTypes() {
    engine::ClassRegistry::add<BasePopup>("BasePopup");
    engine::ClassRegistry::add<PopupManager>("PopupManager");
    engine::ClassRegistry::add<PopupSample>("PopupSample");
    engine::ClassRegistry::add<ScreenManager>("ScreenManager");
    engine::ClassRegistry::add<TmpScreen>("TmpScreen");
}

}  // namespace GamePlugins
