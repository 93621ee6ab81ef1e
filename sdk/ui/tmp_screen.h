/*
 * Defines a screen with no behaviour of its own: its overrides only forward to the base, whose
 * awake and onEnable steps must not be skipped.
 */
#pragma once
// The empty placeholder screen.
#include <string_view>

#include "sdk/ui/singleton_screen.h"

namespace GamePlugins {

class TmpScreen : public SingletonScreen<TmpScreen> {
public:
    using Super = SingletonScreen<TmpScreen>;
    static constexpr std::string_view screenName = "TmpScreen";

protected:
    void awake() override { Super::awake(); }
    void start() override { Super::start(); }
    void onEnable() override { Super::onEnable(); }
};

}  // namespace GamePlugins
