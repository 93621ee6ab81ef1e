/*
 * Programmatic and pointer clicks both pass this one check before listeners run.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::click() {
    if (interactable && isActiveAndEnabled()) onClick.invoke();
}

}  // namespace engine
