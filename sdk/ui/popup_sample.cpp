/*
 * Wires the close button to OnCloseClick through a Ref that is checked again at each click.
 */
#include "sdk/ui/popup_sample.h"

namespace GamePlugins {

void PopupSample::awake() {
    BasePopup::awake();
    engine::Ref<PopupSample> self(this);
    if (btnClose) btnClose->onClick.addListener([self] {
        if (PopupSample* p = self.get()) p->OnCloseClick();
    });
}

}  // namespace GamePlugins
