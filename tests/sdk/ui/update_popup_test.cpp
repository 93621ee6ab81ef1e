// The update prompt's popup on the shipped content: its buttons by status, its texts and links.
#include <gtest/gtest.h>

#include "sdk/services/services_types.h"
#include "sdk/services/update_game_controller.h"
#include "tests/sdk/ui/popup_world.h"

using mygame::sdk::UpdateGameController;
using mygame::sdk::UpdatePromptInfo;

namespace {

class UpdatePopup : public popuptest::PopupWorld {
protected:
    void SetUp() override {
        PopupWorld::SetUp();
        mygame::sdk::registerServicesTypes();
    }
};

TEST_F(UpdatePopup, ButtonsFollowTheStatusAndTheUpdateButtonOpensTheLinkOrTheStorePage) {
    EXPECT_EQ(UpdateGameController::showUpdate({26, 1, "com.liftshot.game", "", "", ""}), nullptr);  // not newer

    UpdateGameController* popup =
        UpdateGameController::showUpdate({27, 1, "com.liftshot.game", "https://liftshot.example/get", "New", "Get it now"});
    ASSERT_NE(popup, nullptr);
    run(1);
    EXPECT_TRUE(popup->btnClose->gameObject().activeSelf());
    EXPECT_FALSE(popup->btnQuit->gameObject().activeSelf());
    EXPECT_EQ(popup->txtTitle->text(), "NEW VERSION");  // "New" is too short to replace it
    EXPECT_EQ(popup->txtDes->text(), "Get it now");
    popup->btnUpdate->onClick.invoke();  // status 1: the prompt closes and the link opens
    run(1);
    EXPECT_EQ(device.opened, std::vector<std::string>{"https://liftshot.example/get"});
    EXPECT_TRUE(manager().popupStacks.empty());

    popup = UpdateGameController::showUpdate({28, 2, "com.liftshot.game", "", "", ""});
    ASSERT_NE(popup, nullptr);
    run(1);
    EXPECT_FALSE(popup->btnClose->gameObject().activeSelf());
    EXPECT_TRUE(popup->btnQuit->gameObject().activeSelf());
    popup->btnUpdate->onClick.invoke();  // forced: it stays, and the store page of the package opens
    run(1);
    EXPECT_EQ(manager().popupStacks.size(), 1u);
    ASSERT_EQ(device.opened.size(), 2u);
    EXPECT_NE(device.opened[1].find("com.liftshot.game"), std::string::npos) << device.opened[1];
    popup->btnQuit->onClick.invoke();
    EXPECT_TRUE(world->quitRequested());
}

}  // namespace
