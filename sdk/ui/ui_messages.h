#pragma once
// The log lines of the popup and screen framework. Each is followed by the object's name unless
// its comment says otherwise.
#include <string_view>

namespace GamePlugins::messages {

inline constexpr std::string_view popupCreated = "mysdk: Popup base onCreatePopup of ";
inline constexpr std::string_view popupShownHook = "mysdk: Popup base onShowPopup of ";
inline constexpr std::string_view popupHiddenHook = "mysdk: Popup base onHidePopup of ";
inline constexpr std::string_view popupDestroyedHook = "mysdk: Popup base onDestroyPopup of ";
inline constexpr std::string_view popupShow = "mysdk: Popup base Show ";
inline constexpr std::string_view popupReshow = "mysdk: Popup base Reshow ";
// Followed by the name, ", order=" and the order.
inline constexpr std::string_view popupMoveToTop = "mysdk: Popup base MoveElementToTopStack ";
// Also the manager's own hide-all.
inline constexpr std::string_view popupHideAll = "mysdk: Popup base ForceHideAllCurrent ";
inline constexpr std::string_view popupAnimateShow = "mysdk: Popup base AnimateShow ";
inline constexpr std::string_view popupShowFinish = "mysdk: Popup base OnShowFinish ";
inline constexpr std::string_view popupHide = "mysdk: Popup base hide ";
inline constexpr std::string_view popupAnimateHide = "mysdk: Popup base AnimateHide ";
inline constexpr std::string_view popupDoHide = "mysdk: Popup base DoHide ";
// Follows the DoHide line's text and the name.
inline constexpr std::string_view popupCacheError = ", cache follow err";

inline constexpr std::string_view screenShow = "mysdk: Screen base show ";
inline constexpr std::string_view screenShowCurrent = "mysdk: Screen base show curr is this";  // no name
inline constexpr std::string_view screenHide = "mysdk: Screen base hide ";
inline constexpr std::string_view screenFinish = "mysdk: Screen base finish ";
inline constexpr std::string_view screenToBackground = "mysdk: Screen base gotoBackground ";
inline constexpr std::string_view screenToForeground = "mysdk: Screen base GotoForeground ";
inline constexpr std::string_view screenPushCurrentToBackground = "mysdk: Screen base pushCurrScreenToBg ";
inline constexpr std::string_view screenDestroy = "mysdk: Screen base Destroy ";
inline constexpr std::string_view screenCreatedHook = "mysdk: Screen base onCreateScreen of ";
inline constexpr std::string_view screenShownHook = "mysdk: Screen base onShowScreen of ";
inline constexpr std::string_view screenHiddenHook = "mysdk: Screen base onHideScreen of ";
inline constexpr std::string_view screenDestroyedHook = "mysdk: Screen base onDestroyScreen of ";
inline constexpr std::string_view screenEnableControlHook = "mysdk: Screen base onEnableControl of ";
inline constexpr std::string_view screenDisableControlHook = "mysdk: Screen base onDisableControl of ";
// The text of the exception a screen raises when its base creation or enable step was skipped.
inline constexpr std::string_view screenFlowError =
    "mysdk: Screen base flow error: a screen that overrides awake or onEnable must call the base "
    "BaseScreen::awake and BaseScreen::onEnable; check the overridden creation and enable steps";

}  // namespace GamePlugins::messages
