// Window tests: run under with_xvfb.sh, which gives them a private X server with Mesa.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/common/register_types.h"
#include "apps/liftshot/app.h"
#include "apps/liftshot/demo_scene.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/fx/particle_system.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas_renderer.h"
#include "engine/scene/render_system.h"
#include "engine/storage/folders.h"
#include "engine/storage/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/game_manager.h"
#include "game/flow/vali_controller.h"
#include "game/level/map_import.h"
#include "game/level/trap_warning.h"
#include "game/player/map_controller.h"
#include "game/player/player_controller.h"
#include "game/save/utils.h"
#include "game/ui/feedback_fx.h"
#include "game/ui/ui_controller.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/image_loader.h"
#include "sdk/services/sdk_manager.h"
#include "sdk/services/splash_loading_ctr.h"
#include "sdk/services/popup_more_games.h"
#include "sdk/services/update_game_controller.h"
#include "sdk/ui/popup_manager.h"
#include "sdk/ui/popup_sample.h"
#include "tests/support/api_server_process.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

std::string describe(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

fs::path tempDir() {
    auto d = fs::temp_directory_path() /
             ("liftshot-window-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// A window with a world drawn into it, frame by frame as the app does.
struct WindowRig {
    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
    std::unique_ptr<Renderer> renderer;

    explicit WindowRig(int w = 540, int h = 960, std::string content = {}) {
        std::string why;
        window = Window::open({w, h, false, "test"}, why);
        if (!window) throw std::runtime_error(why);
        world = std::make_unique<World>(std::move(content));
        world->input().setScreenSize(window->width(), window->height());
        renderer = std::make_unique<Renderer>(*window, world->resources());
    }
    ~WindowRig() {
        renderer.reset();
        world.reset();
        window.reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            window->pollEvents(*world);
            world->frame(1.f / 60);
            renderer->draw(*world);
            window->present();
        }
    }
    // The pixel at window coordinates (origin top left) of the last drawn frame.
    Rgb pixel(int x, int y) {
        unsigned char p[4];
        renderer->draw(*world);
        gl::ReadPixels(x, window->height() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    void push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window->sdl());
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = SDL_GetWindowID(window->sdl());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
};

}  // namespace

TEST(LiftshotWindow, AppWritesAScreenshotOfGroundWallsAndHud) {
    fs::path dir = tempDir();
    fs::path shot = dir / "shot.png";
    fs::create_directories(dir / "no-game");  // content without the title: the demo scene
    std::string cmd = std::string(LIFTSHOT_APP) + " --data-dir " + (dir / "data").string() + " --content " +
                      (dir / "no-game").string() + " --screenshot " +
                      shot.string() + " --screenshot-at 0.5 --quit-after 0.8 --width 540 --height 960 > " +
                      (dir / "out.txt").string() + " 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << std::ifstream(dir / "out.txt").rdbuf();
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << "no PNG at " << shot;
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    auto at = [&](float fx, float fy) {
        const unsigned char* p = px + (static_cast<int>(fy * h) * w + static_cast<int>(fx * w)) * 3;
        return Rgb{p[0], p[1], p[2]};
    };
    // The HUD bar is drawn unlit, in its own colour.
    Rgb bar = at(0.2f, 0.094f);
    const Rgb want{217, 31, 31};
    EXPECT_NEAR(bar.r, want.r, 3) << describe(bar);
    EXPECT_NEAR(bar.g, want.g, 3) << describe(bar);
    EXPECT_NEAR(bar.b, want.b, 3) << describe(bar);
    // The ground, between the crates, is green under the light.
    Rgb ground = at(0.5f, 0.62f);
    EXPECT_GT(ground.g, ground.r * 1.4) << describe(ground);
    EXPECT_GT(ground.g, ground.b * 1.6) << describe(ground);
    // The far wall is the walls' lilac: blue above green, red above green.
    Rgb wall = at(0.5f, 0.28f);
    EXPECT_GT(wall.b, wall.g + 20) << describe(wall);
    EXPECT_GT(wall.r, wall.g) << describe(wall);
    stbi_image_free(px);
    std::string log = (std::stringstream() << std::ifstream(dir / "data" / "log.txt").rdbuf()).str();
    EXPECT_NE(log.find("screenshot: " + shot.string()), std::string::npos) << log;
    fs::remove_all(dir);
}

TEST(LiftshotWindow, PointerDragThroughTheWindowMovesTheCapsule) {
    WindowRig rig;
    liftshot::loadDemoScene(*rig.world);
    rig.frames(2);
    Transform* player = &rig.world->findPath("Player")->transform();
    const Vec3 start = player->position();

    // Press in the joystick area and drag up the screen: the capsule walks forward (+z).
    rig.push(SDL_MOUSEBUTTONDOWN, 270, 800);
    rig.frames(1);
    rig.push(SDL_MOUSEMOTION, 270, 650);
    rig.frames(30);
    const Vec3 moved = player->position();
    EXPECT_GT(moved.z - start.z, 1.5f);
    EXPECT_NEAR(moved.x, start.x, 0.05f);

    rig.push(SDL_MOUSEBUTTONUP, 270, 650);
    rig.frames(10);
    EXPECT_EQ(player->position(), rig.world->findPath("Player")->transform().position());
    const Vec3 stopped = player->position();
    rig.frames(10);
    EXPECT_EQ(player->position(), stopped);

    // The map and the HUD stay within their draw-call budgets: the map's 60 boxes, walls and
    // capsule are all drawn (their triangles), instanced into a few calls with the shadow pass.
    const RenderStats& s = rig.world->system<RenderSystem>().stats;
    EXPECT_LE(s.meshDrawCalls, 150);
    EXPECT_GE(s.meshDrawCalls, 2);
    EXPECT_GT(s.triangles, 64 * 12);
    EXPECT_LE(s.uiDrawCalls, 10);
}

TEST(LiftshotWindow, MissingSpriteAndFontAreReportedOnceAndDrawnPlain) {
    WindowRig rig;
    log::Capture logs;
    World& w = *rig.world;
    GameObject* hud = w.createObject("HUD");
    hud->addComponent<RectTransform>();
    hud->addComponent<Canvas>();
    GameObject* pic = w.createObject("Picture", &hud->transform());
    auto* rt = pic->addComponent<RectTransform>();
    rt->sizeDelta = {400, 400};
    Image* img = pic->addComponent<Image>();
    img->sprite.name = "no-such-sprite";
    img->color = {0, 0, 1, 1};
    GameObject* label = w.createObject("Label", &hud->transform());
    label->addComponent<RectTransform>()->sizeDelta = {600, 100};
    Text* t = label->addComponent<Text>();
    t->font = "NoSuchFont";
    t->setText("HELLO");
    t->fontSize = 80;
    t->alignment = TextAnchor::MiddleCenter;
    rig.frames(3);
    EXPECT_EQ(logs.count("sprite not found: \"no-such-sprite\""), 1u);
    EXPECT_EQ(logs.count("font not found: \"NoSuchFont\""), 1u);
    // The placeholder is a plain quad in the image's colour (the text lies across its middle).
    Rgb c = rig.pixel(270, 480 - 80);
    EXPECT_LE(c.r, 2) << describe(c);
    EXPECT_LE(c.g, 2) << describe(c);
    EXPECT_GE(c.b, 253) << describe(c);
    // The stand-in font still draws the text: white glyph pixels appear across the middle.
    int white = 0;
    for (int x = 150; x < 390; ++x) {
        Rgb p = rig.pixel(x, 480);
        if (p.r > 200 && p.g > 200) ++white;
    }
    EXPECT_GT(white, 10);
}

namespace {

// One big billboard where it is told, as a particle system would hand them over.
class OneBillboard : public Component, public BillboardSource {
public:
    Vec3 at;
    void onEnable() override { world().system<RenderSystem>().add(this); }
    void onDisable() override { world().system<RenderSystem>().remove(this); }
    void collectBillboards(std::vector<Billboard>& out) const override { out.push_back({at, 3, Color::red()}); }
};

}  // namespace

TEST(LiftshotWindow, BillboardsAndUiMeshesAreDrawn) {
    WindowRig rig;
    World& w = *rig.world;
    GameObject* cam = w.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->backgroundColor = Color::black();
    w.createObject("Spark")->addComponent<OneBillboard>()->at = {0, 0, 0};
    // A particle effect above it: its particles are drawn in the same call.
    GameObject* smoke = w.createObject("Smoke");
    smoke->transform().setPosition({0, 2, 0});
    auto* fx = smoke->addComponent<ParticleSystem>();
    fx->rateOverTime = 0;
    fx->startSpeed = {0, 0};
    fx->startSize = {1.5f, 1.5f};
    fx->startLifetime = {10, 10};
    fx->startColor = Color::blue();
    fx->emit(3);

    // A UI mesh of one triangle handed over as the quad (a, a, b, c), drawn in the lower half.
    GameObject* hud = w.createObject("HUD");
    hud->addComponent<RectTransform>();
    hud->addComponent<Canvas>();
    GameObject* preview = w.createObject("Preview", &hud->transform());
    preview->addComponent<RectTransform>()->anchoredPosition = {0, -600};
    auto* mesh = preview->addComponent<CanvasRenderer>();
    auto green = std::make_shared<Material>();
    green->color = Color::green();
    mesh->setMaterial(green);
    UiMeshVertex a, b, c;
    a.position = {-200, -200, 0};
    b.position = {200, -200, 0};
    c.position = {0, 200, 0};
    a.normal = b.normal = c.normal = {0, 0, -1};
    mesh->setVertices({a, a, b, c});
    rig.frames(2);

    EXPECT_EQ(w.system<RenderSystem>().stats.billboardDrawCalls, 1);
    Rgb spark = rig.pixel(270, 480);
    EXPECT_GT(spark.r, 150) << describe(spark);
    EXPECT_LT(spark.g, 30) << describe(spark);
    Rgb particle = rig.pixel(270, 314);  // 2 units above the centre, 10 in front, 60 degrees of view
    EXPECT_GT(particle.b, 150) << describe(particle);
    EXPECT_LT(particle.r, 30) << describe(particle);
    // The triangle's centre (canvas y 960 - 600 = 360 from the bottom at reference size).
    Rgb tri = rig.pixel(270, 960 - 180);
    EXPECT_GT(tri.g, 200) << describe(tri);
    EXPECT_LT(tri.r, 30) << describe(tri);
    mesh->clear();
    rig.frames(1);
    EXPECT_LT(rig.pixel(270, 960 - 180).g, 30);
}

TEST(LiftshotWindow, TouchesTakePointerIdsAfterTheMouse) {
    WindowRig rig;
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    rig.frames(1);
    Input& in = rig.world->input();
    EXPECT_TRUE(in.pointerHeld(0));  // the first finger is pointer 0, as the mouse is
    EXPECT_NEAR(in.pointerPosition(0).x, 270, 0.5f);
    finger(SDL_FINGERDOWN, 78, 0.25f, 0.25f);
    rig.frames(1);
    EXPECT_TRUE(in.pointerHeld(1));
    EXPECT_NEAR(in.pointerPosition(1).y, 720, 0.5f);  // origin at the bottom left
    finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 78, 0.25f, 0.25f);
    rig.frames(1);
    EXPECT_FALSE(in.pointerHeld(0));
    EXPECT_FALSE(in.pointerHeld(1));
}

TEST(LiftshotWindow, AnOutputThatCannotBeWrittenFailsTheRunAndBadFlagsAreRefused) {
    fs::path dir = tempDir();
    struct Case {
        std::string args;
        int exitCode;
        std::string logLine;
    };
    const std::string missing = (dir / "missing").string();
    // A broken scene stops the game with its file and problem (exit 2), rather than playing on.
    const fs::path broken = dir / "broken-content";
    fs::copy(SHIPPED_CONTENT, broken, fs::copy_options::recursive);
    std::ofstream(broken / "Scenes" / "Title.json") << "{\"objects\": " + std::string(100000, '[');
    const Case cases[] = {
        {"--content " + broken.string() + " --quit-after 5", 2,
         "liftshot: content error: " + (broken / "Scenes" / "Title.json").string() + ": byte 268: nested deeper than 256 levels"},
        {"--screenshot " + missing + "/x.png --screenshot-at 0.1 --quit-after 0.3", 1, "screenshot: cannot write"},
        {"--screenshot " + (dir / "late.png").string() + " --screenshot-at 5 --quit-after 0.2", 1,
         "screenshot: not taken"},
        {"--record " + missing + "/run.jsonl --quit-after 0.2", 1, "recording: " + missing + "/run.jsonl: cannot be written"},
        {"--summary " + missing + "/summary.json --quit-after 0.2", 1,
         "summary: " + missing + "/summary.json: cannot be written"},
        {"--seed many --quit-after 0.2", 2, "--seed"},
        {"--quit-after 0.2 --record", 2, "--record"},
    };
    for (const Case& c : cases) {
        std::string cmd = std::string(LIFTSHOT_APP) + " --data-dir " + (dir / "data").string() + " " + c.args + " > " +
                          (dir / "out.txt").string() + " 2>&1";
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.args;
        std::string out = (std::stringstream() << std::ifstream(dir / "out.txt").rdbuf()).str();
        EXPECT_NE(out.find(c.logLine), std::string::npos) << out;
    }
    fs::remove_all(dir);
}

TEST(LiftshotWindow, ScreenshotFilesAreNumberedWhenSeveralAreAskedForAndArePngs) {
    struct Case {
        const char* file;
        size_t index, count;
        const char* written;
    };
    for (const Case& c : {Case{"shots/play.png", 0, 1, "shots/play.png"}, Case{"shots/play", 0, 1, "shots/play"},
                          Case{"shots/play.png", 1, 3, "shots/play-2.png"}, Case{"shots/play", 0, 2, "shots/play-1.png"},
                          Case{"play", 1, 2, "play-2.png"}, Case{"shots/run.v2.png", 0, 2, "shots/run.v2-1.png"}})
        EXPECT_EQ(liftshot::screenshotFile(c.file, c.index, c.count), c.written) << c.file << " " << c.index;
}

TEST(LiftshotWindow, KeysReachTheInputByNameAndF12AsksForAScreenshot) {
    WindowRig rig;
    auto key = [&](Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(rig.window->sdl());
        e.key.keysym.sym = sym;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    };
    key(SDL_KEYDOWN, SDLK_SPACE);
    key(SDL_KEYDOWN, SDLK_F12);
    rig.frames(1);
    EXPECT_TRUE(rig.world->input().keyDown("space"));
    EXPECT_TRUE(rig.window->takeScreenshotRequest());
    EXPECT_FALSE(rig.window->takeScreenshotRequest());  // once per press
    key(SDL_KEYUP, SDLK_SPACE);
    rig.frames(1);
    EXPECT_TRUE(rig.world->input().keyUp("space"));
}

namespace {

// Where the game-flow screenshots go: the test's own folder, and LIFTSHOT_SCREENSHOT_DIR too
// when it is set, for people who want to look at them.
void keepScreenshot(Renderer& renderer, const fs::path& dir, const std::string& name) {
    renderer.screenshot((dir / name).string());
    renderer.screenshots().flush();
    if (const char* extra = std::getenv("LIFTSHOT_SCREENSHOT_DIR"))
        fs::copy_file(dir / name, fs::path(extra) / name, fs::copy_options::overwrite_existing);
}

// The real Game scene of a `shippedGameRig` with the HUD in view and the SDK's deferred queue.
void startGameWithSdkQueue(WindowRig& rig) {
    GameObject* sdk = rig.world->createObject("SDK");
    sdk->addComponent<mygame::sdk::AdsProcessCB>();
    rig.world->dontDestroyOnLoad(sdk);
    rig.world->loadScene("Game");
    rig.frames(30);
}

// A window on the shipped content with an empty store and no loading cover, ready for "Game".
std::unique_ptr<WindowRig> shippedGameRig() {
    Store::instance().openInMemory();
    UIController::isFirstLoadingFake = false;
    apps::registerAllTypes();
    auto rig = std::make_unique<WindowRig>(540, 960, SHIPPED_CONTENT);
    registerMapImporter(rig->world->resources());
    return rig;
}

// Play begins, as the first press of the stick begins it.
void startPlay() {
    GameManager* game = Singleton<GameManager>::Instance();
    game->gameStage = GameStage::Start;
    game->GameStart();
}

// The Game scene at level `level` of stage `stage`, as the stored record and map number say.
void loadLevel(WindowRig& rig, int stage, int level) {
    Store::instance().setString("stageData",
                                "{\"stage\":" + std::to_string(stage) + ",\"level\":" + std::to_string(level) + "}");
    Store::instance().setInt("STAGE_DATA_", 5 * (stage - 1) + level);
    rig.world->loadScene("Game");
    rig.frames(3);
}

}  // namespace

TEST(LiftshotWindow, TheTitlesPlayButtonLeadsThroughTheLoaderToTheGameAndItsUpgradeMenu) {
    fs::path dir = tempDir();
    Store::instance().openInMemory();
    // A player two levels into the first stage: the upgrade menu shows between levels.
    Store::instance().setString("stageData", R"({"stage":1,"level":2})");
    Store::instance().setInt("STAGE_DATA_", 2);
    apps::registerAllTypes();
    WindowRig rig(540, 960, SHIPPED_CONTENT);
    registerMapImporter(rig.world->resources());
    rig.world->loadScene("Title");
    rig.frames(3);
    keepScreenshot(*rig.renderer, dir, "title.png");
    // The title band is green, the play button yellow.
    EXPECT_GT(rig.pixel(270, 250).g, 150);
    Rgb play = rig.pixel(200, 520);
    EXPECT_GT(play.r, 200) << describe(play);
    EXPECT_LT(play.b, 90) << describe(play);

    rig.push(SDL_MOUSEBUTTONDOWN, 270, 520);
    rig.frames(1);
    rig.push(SDL_MOUSEBUTTONUP, 270, 520);
    rig.frames(4);
    ASSERT_EQ(rig.world->sceneName(), "Game");
    rig.frames(20);
    keepScreenshot(*rig.renderer, dir, "loading.png");
    EXPECT_TRUE(rig.world->findPath("Hud/Loading")->activeInHierarchy());  // the first load of the run
    rig.frames(200);
    EXPECT_FALSE(rig.world->findPath("Hud/Loading")->activeInHierarchy());
    EXPECT_TRUE(rig.world->findPath("Hud/Ingame/PanelMenuUpgrade")->activeInHierarchy());
    keepScreenshot(*rig.renderer, dir, "between-levels.png");

    // The shop opens over the game from its button.
    rig.world->input().queueClick("Hud/Ingame/Shop");
    rig.frames(3);
    EXPECT_TRUE(rig.world->findPath("Hud/PanelShop")->activeInHierarchy());
    keepScreenshot(*rig.renderer, dir, "shop.png");
    fs::remove_all(dir);
}

// The SDK's sample popup over the HUD of the real Game scene: the backdrop dims everything
// below it and the popup draws on top, undimmed.
TEST(LiftshotWindow, TheSamplePopupDrawsOverTheHudWithItsDimmingBackdrop) {
    fs::path dir = tempDir();
    auto rigged = shippedGameRig();
    WindowRig& rig = *rigged;
    startGameWithSdkQueue(rig);
    const Rgb behindBefore = rig.pixel(150, 220);

    auto* popup = GamePlugins::PopupManager::Instance()->showPopup<GamePlugins::PopupSample>();
    ASSERT_NE(popup, nullptr);
    rig.frames(40);  // the show clip has ended
    keepScreenshot(*rig.renderer, dir, "popup-over-hud.png");
    const Rgb behind = rig.pixel(150, 220), panel = rig.pixel(120, 560), title = rig.pixel(120, 365);
    auto sum = [](Rgb c) { return c.r + c.g + c.b; };
    EXPECT_GT(sum(behindBefore), 300) << describe(behindBefore);  // the green fill of the hero's health
    EXPECT_LT(sum(behind), sum(behindBefore) / 2) << describe(behind) << " was " << describe(behindBefore);
    // The popup's cream panel and blue title band, in their own colours.
    EXPECT_GT(panel.r, 230) << describe(panel);
    EXPECT_GT(panel.b, 190) << describe(panel);
    EXPECT_GT(title.b, 150) << describe(title);
    EXPECT_LT(title.r, 70) << describe(title);

    popup->OnCloseClick();
    rig.frames(40);
    EXPECT_NEAR(sum(rig.pixel(150, 220)), sum(behindBefore), 6);
    fs::remove_all(dir);
}

TEST(LiftshotWindow, TheSplashShowsItsProgressBarOverTheTitleUntilTheFirstLoadEnds) {
    fs::path dir = tempDir();
    Store::instance().openInMemory();
    apps::registerAllTypes();
    WindowRig rig(540, 960, SHIPPED_CONTENT);
    auto overlaysTemplate = rig.world->resources().load<Template>("Popup/SdkOverlays");
    ASSERT_NE(overlaysTemplate, nullptr);
    GameObject* overlays = rig.world->instantiate(*overlaysTemplate);
    rig.world->dontDestroyOnLoad(overlays);
    GameObject* sdk = rig.world->createObject("SDK");
    sdk->setActive(false);
    auto* manager = sdk->addComponent<mygame::sdk::SDKManager>();
    manager->CanvasLoading = &overlays->transform().find("CanvasLoading")->gameObject();
    sdk->setActive(true);
    rig.world->loadScene("Title");
    rig.frames(90);  // 1.5 s of the 3 s splash: the bar is 60 % full
    keepScreenshot(*rig.renderer, dir, "splash.png");
    ASSERT_NE(rig.world->findFirst<mygame::sdk::SplashLoadingCtr>(), nullptr);
    const Rgb filled = rig.pixel(120, 630), empty = rig.pixel(420, 630), backdrop = rig.pixel(270, 120);
    EXPECT_GT(filled.g, filled.r + 60) << describe(filled);  // the green fill
    EXPECT_LT(std::abs(empty.r - empty.g), 25) << describe(empty);  // the bar's grey rest
    EXPECT_GT(empty.r + empty.g + empty.b, 100) << describe(empty);
    EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 150) << describe(backdrop);
    rig.frames(100);
    EXPECT_EQ(rig.world->findFirst<mygame::sdk::SplashLoadingCtr>(), nullptr) << "gone once full";
    const Rgb title = rig.pixel(270, 120);
    EXPECT_NE(title.r + title.g + title.b, backdrop.r + backdrop.g + backdrop.b) << describe(title);
    fs::remove_all(dir);
}

// The update prompt of a forced update over the HUD: the remote title and text, the update
// button and a quit button in place of the close button.
TEST(LiftshotWindow, TheForcedUpdatePromptOffersUpdateAndQuit) {
    fs::path dir = tempDir();
    auto rigged = shippedGameRig();
    WindowRig& rig = *rigged;
    startGameWithSdkQueue(rig);

    mygame::sdk::UpdatePromptInfo info{27, 2, "com.liftshot.game", "", "Liftshot 27", "Bosses, hats and a new map."};
    EXPECT_EQ(mygame::sdk::UpdateGameController::showUpdate({26, 2, "com.liftshot.game", "", "", ""}), nullptr);
    auto* popup = mygame::sdk::UpdateGameController::showUpdate(info);
    ASSERT_NE(popup, nullptr);
    rig.frames(40);
    keepScreenshot(*rig.renderer, dir, "update-prompt.png");
    EXPECT_EQ(popup->txtTitle->text(), "Liftshot 27");
    EXPECT_EQ(popup->txtDes->text(), "Bosses, hats and a new map.");
    EXPECT_FALSE(popup->btnClose->gameObject().activeInHierarchy());
    EXPECT_TRUE(popup->btnQuit->gameObject().activeInHierarchy());
    EXPECT_TRUE(popup->btnUpdate->gameObject().activeInHierarchy());
    const Rgb panel = rig.pixel(120, 560);
    EXPECT_GT(panel.r, 230) << describe(panel);  // the popup's cream panel
    EXPECT_FALSE(rig.world->quitRequested());
    popup->btnQuit->onClick.invoke();  // the player leaves; everything saved is in the store
    EXPECT_TRUE(rig.world->quitRequested());
    fs::remove_all(dir);
}

TEST(LiftshotWindow, LosingTheFocusPausesTheApplicationOnceUntilItComesBack) {
    struct PauseRecorder : Component {
        std::vector<bool> calls;
        void onApplicationPause(bool paused) override { calls.push_back(paused); }
    };
    WindowRig rig;
    auto* recorder = rig.world->createObject("Recorder")->addComponent<PauseRecorder>();
    rig.frames(1);
    auto focus = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(rig.window->sdl());
        e.window.event = event;
        SDL_PushEvent(&e);
        rig.window->pollEvents(*rig.world);
    };
    EXPECT_TRUE(rig.window->focused());
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(rig.window->focused());
    focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(rig.window->focused());
    EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
}

// The real game in the window, played by the autoplayer from a new player's start: the title,
// map 0 won, and screenshots along the way (the README shows the one of play).
TEST(LiftshotWindow, TheAutoplayerWinsTheFirstMapInTheWindow) {
    fs::path dir = tempDir();
    fs::path shot = dir / "play.png";
    std::string cmd = std::string(LIFTSHOT_APP) + " --data-dir " + (dir / "data").string() + " --content " SHIPPED_CONTENT
                      " --bot --width 540 --height 960 --screenshot " + shot.string() +
                      " --screenshot-at 5,16 --quit-after 22 > " + (dir / "out.txt").string() + " 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << std::ifstream(dir / "out.txt").rdbuf();
    for (const char* name : {"play-1.png", "play-2.png"}) {
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load((dir / name).string().c_str(), &w, &h, &n, 3);
        ASSERT_NE(px, nullptr) << "no PNG " << name;
        EXPECT_EQ(w, 540);
        EXPECT_EQ(h, 960);
        stbi_image_free(px);
    }
    std::string events = (std::stringstream() << std::ifstream(dir / "data" / "analytics.jsonl").rdbuf()).str();
    EXPECT_NE(events.find("stage_001_level_000_play"), std::string::npos);
    EXPECT_NE(events.find("stage_001_level_000_win"), std::string::npos) << "map 0 was not won in the window";
    if (const char* keep = std::getenv("LIFTSHOT_SCREENSHOT_DIR"))
        for (const char* name : {"play-1.png", "play-2.png"})
            fs::copy_file(dir / name, fs::path(keep) / name, fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
}

// Each ranged boss in its fixture arena, fought by the autoplayer in the window: a screenshot
// mid-fight (12 s after start: past the title, the loader and the contract) of each, kept in
// LIFTSHOT_SCREENSHOT_DIR as boss-<Name>.png. One after the other: windows side by side on one
// software-rendered display draw nothing in time.
TEST(LiftshotWindow, EveryRangedBossMidFight) {
    struct Arena {
        const char* boss;
        int map;
    };
    const Arena arenas[] = {{"BossBomber", 15}, {"BossFlame", 20}, {"BossMagic", 25},
                            {"BossNinja", 30},  {"BossNova", 35},  {"BossNovaSuper", 40}};
    fs::path dir = tempDir();
    fs::copy(SHIPPED_CONTENT, dir / "content", fs::copy_options::recursive);
    fs::copy(BOSSES_CONTENT, dir / "content", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string cmd;
    for (const Arena& a : arenas) {
        const fs::path data = dir / a.boss;
        ASSERT_TRUE(engine::Store::instance().open(data.string()));
        engine::Store::instance().setInt("STAGE_DATA_", a.map);  // the map the game loads
        engine::Store::instance().close();
        cmd += std::string(LIFTSHOT_APP) + " --data-dir " + data.string() + " --content " + (dir / "content").string() +
               " --bot --width 540 --height 960 --screenshot " + (dir / (std::string("boss-") + a.boss + ".png")).string() +
               " --screenshot-at 12 --quit-after 12.5 > " + (data / "out.txt").string() + " 2>&1; ";
    }
    cmd += "true";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const Arena& a : arenas) {
        const std::string name = std::string("boss-") + a.boss + ".png";
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load((dir / name).string().c_str(), &w, &h, &n, 3);
        ASSERT_NE(px, nullptr) << "no PNG " << name << ": " << std::ifstream(dir / a.boss / "out.txt").rdbuf();
        EXPECT_EQ(w, 540);
        EXPECT_EQ(h, 960);
        stbi_image_free(px);
        const std::string log = (std::stringstream() << std::ifstream(dir / a.boss / "out.txt").rdbuf()).str();
        EXPECT_NE(log.find("_play"), std::string::npos) << a.boss << ": the level was not started";
        if (const char* keep = std::getenv("LIFTSHOT_SCREENSHOT_DIR"))
            fs::copy_file(dir / name, fs::path(keep) / name, fs::copy_options::overwrite_existing);
    }
    if (!HasFailure()) fs::remove_all(dir);
}

// The HUD's gauges in the real Game scene at 540 x 960: the hero hurt, a boss part-way down and
// a collection map part collected, each kept as a screenshot. The fills are read back as pixels:
// the left of a gauge is its fill colour, the emptied right its dark backing.
TEST(LiftshotWindow, TheHudShowsTheHeroHurtTheBossBarDownAndTheSuitcasesOpened) {
    fs::path dir = tempDir();
    auto rigged = shippedGameRig();
    WindowRig& rig = *rigged;
    auto play = [&](int stage, int level) {
        loadLevel(rig, stage, level);
        if (GameObject* contract = rig.world->findPath("Hud/PanelContract"); contract && contract->activeInHierarchy()) {
            rig.frames(40);  // slid in
            keepScreenshot(*rig.renderer, dir, "boss-contract.png");
            contract->setActive(false);
        }
        startPlay();
        rig.frames(2);
    };
    // Canvas units are twice the window's pixels at this size; for a gauge centred at x, 30% in
    // from its left is filled at 60% and 85% in is empty.
    auto expectGaugeAt = [&](int x, int y, int halfWidth, const char* what) {
        Rgb filled = rig.pixel(x - halfWidth * 4 / 10, y);
        Rgb empty = rig.pixel(x + halfWidth * 7 / 10, y);
        int filledSum = filled.r + filled.g + filled.b, emptySum = empty.r + empty.g + empty.b;
        EXPECT_GT(filledSum, emptySum + 120) << what << ": " << describe(filled) << " vs " << describe(empty);
    };

    play(1, 1);
    PlayerController* hero = rig.world->findFirst<PlayerController>();
    ASSERT_NE(hero, nullptr);
    hero->TakeDamage(2);
    rig.frames(2);
    EXPECT_EQ(rig.world->findPath("Hud/Ingame/HeroHealth/Value")->getComponent<Text>()->text(), "3/5");
    // And over the hero himself, in the world.
    EXPECT_NEAR(rig.world->findPath("Player/HealthPivot/Bar")->getComponent<Image>()->fillAmount, 0.6f, 1e-4);
    expectGaugeAt(220, 220, 105, "hero");
    keepScreenshot(*rig.renderer, dir, "hud-hero-hurt.png");

    play(1, 5);
    auto& enemies = MapController::Instance()->listEnemies;
    ASSERT_FALSE(enemies.empty());
    EnemyController* boss = enemies.front().get();
    boss->TakeDamage(boss->maxValue * 0.4f);
    rig.frames(2);
    EXPECT_NEAR(rig.world->findPath("Hud/Ingame/BarBoss/Health/Fill")->getComponent<Image>()->fillAmount, 0.6f, 0.01f);
    EXPECT_FALSE(rig.world->findPath("Hud/Ingame/BarBoss/Name")->getComponent<Text>()->text().empty());
    expectGaugeAt(270, 155, 150, "boss");
    keepScreenshot(*rig.renderer, dir, "hud-boss-fight.png");

    play(1, 4);
    std::vector<ValiController*> suitcases = rig.world->findAll<ValiController>();
    ASSERT_GE(suitcases.size(), 5u);
    hero = rig.world->findFirst<PlayerController>();
    Collider* heroBody = hero->getComponent<Collider>();
    ASSERT_NE(heroBody, nullptr);
    for (size_t i = 0; i < suitcases.size() * 6 / 10; ++i) suitcases[i]->onTriggerEnter(*heroBody);
    rig.frames(30);
    EXPECT_FALSE(rig.world->findPath("Hud/Ingame/LevelClear")->activeInHierarchy());
    expectGaugeAt(270, 155, 150, "suitcases");
    keepScreenshot(*rig.renderer, dir, "hud-collection.png");
    fs::remove_all(dir);
}

// What play feels like, in the real Game scene at 540 x 960, each moment kept as a screenshot:
// map 0 with its first prompt, a fight with an enemy lit white under its damage number, the
// level-clear moment, the hero's death with the revive offer, and the result screen of a win.
TEST(LiftshotWindow, TheFirstPromptAFightsFeedbackTheDeathWithItsReviveOfferAndTheResult) {
    fs::path dir = tempDir();
    auto rigged = shippedGameRig();
    WindowRig& rig = *rigged;
    auto load = [&](int stage, int level) {
        Utils::SetValueHealth(Utils::FullHealth);
        loadLevel(rig, stage, level);
    };
    auto text = [&](const char* path) { return rig.world->findPath(path)->getComponent<Text>()->text(); };

    load(1, 0);  // a new player's map 0
    rig.frames(20);
    ASSERT_TRUE(rig.world->findPath("Hud/Ingame/TutorialPrompt")->activeInHierarchy());
    EXPECT_EQ(text("Hud/Ingame/TutorialPrompt/Text"), "DRAG ANYWHERE TO MOVE");
    keepScreenshot(*rig.renderer, dir, "tutorial-map0.png");

    load(1, 1);
    startPlay();
    rig.frames(110);  // the stage card has gone
    auto& enemies = MapController::Instance()->listEnemies;
    ASSERT_GE(enemies.size(), 2u);
    FeedbackFx* fx = rig.world->findFirst<FeedbackFx>();
    ASSERT_NE(fx, nullptr);
    // The enemy nearest the hero, well inside the play field.
    const Vec3 hero = rig.world->findFirst<PlayerController>()->transform().position();
    EnemyController* hit = nullptr;
    for (auto& e : enemies)
        if (!hit || (e->transform().position() - hero).length() < (hit->transform().position() - hero).length())
            hit = e.get();
    // Staged in the open a few steps ahead of the hero, so its number is not under the top bar.
    if (NavMeshAgent* agent = hit->getComponent<NavMeshAgent>()) agent->setEnabled(false);
    hit->transform().setPosition(hero + Vec3{1.5f, 0, 5});
    rig.frames(1);
    hit->TakeDamage(hit->maxValue * 0.5f);
    rig.frames(1);
    EXPECT_TRUE(fx->flashing(hit->gameObject()));
    EXPECT_TRUE(rig.world->findPath("Hud/Ingame/DamageNumbers/N0")->activeInHierarchy());
    keepScreenshot(*rig.renderer, dir, "fight-hit.png");
    // The lit figure reads white where it stands on the screen.
    Vec3 at = Camera::main()->worldToScreenPoint(hit->transform().position() + Vec3{0, 0.9f, 0});
    Rgb lit = rig.pixel(static_cast<int>(at.x), 960 - 1 - static_cast<int>(at.y));
    EXPECT_GT(lit.r + lit.g + lit.b, 600) << describe(lit);

    for (auto& e : std::vector<Ref<EnemyController>>(enemies))
        if (EnemyController* enemy = e.get()) enemy->TakeDamage(enemy->maxValue);
    rig.frames(12);
    EXPECT_TRUE(rig.world->findPath("Hud/Ingame/LevelClear")->activeInHierarchy());
    keepScreenshot(*rig.renderer, dir, "level-clear.png");

    load(1, 2);
    startPlay();
    rig.frames(5);
    rig.world->findFirst<PlayerController>()->TakeDamage(5);
    rig.frames(70);  // the offer opens 0.5 s after the death
    ASSERT_TRUE(rig.world->findPath("Hud/WaitContinue")->activeInHierarchy());
    EXPECT_EQ(text("Hud/WaitContinue/Title"), "REVIVE?");
    keepScreenshot(*rig.renderer, dir, "death-revive.png");

    load(1, 2);
    startPlay();
    rig.frames(5);
    Singleton<GameManager>::Instance()->GameCompleted();
    rig.frames(60 * 5);  // stars lit, money counted, the next-level button shown
    ASSERT_TRUE(rig.world->findPath("Hud/Result")->activeInHierarchy());
    EXPECT_EQ(text("Hud/Result/Title"), "LEVEL COMPLETED!");
    EXPECT_EQ(text("Hud/Result/Continue/ButtonLabel"), "NEXT");
    keepScreenshot(*rig.renderer, dir, "result.png");
    fs::remove_all(dir);
}

// A fight on the first map: the figures stand, aim and fall, and the sliding spike plate's
// warning blinks on screen before it strikes (kept as fight-trap-warning.png).
TEST(LiftshotWindow, TheSpikePlatesWarningShowsBeforeItSlides) {
    fs::path dir = tempDir();
    auto rigged = shippedGameRig();
    WindowRig& rig = *rigged;
    loadLevel(rig, 1, 1);
    TrapWarning* warning = rig.world->findFirst<TrapWarning>();
    ASSERT_NE(warning, nullptr) << "map 1 has a spike plate";
    GameObject* marker = warning->marker.get();
    ASSERT_NE(marker, nullptr);
    // The hero a few steps short of the plate, the camera on him.
    PlayerController* hero = rig.world->findFirst<PlayerController>();
    ASSERT_NE(hero, nullptr);
    hero->transform().setPosition(warning->transform().position() + Vec3{0, 0, -4});
    rig.frames(90);
    int shown = 0;
    for (int i = 0; i < 150 && !marker->activeInHierarchy(); ++i) rig.frames(1);
    ASSERT_TRUE(marker->activeInHierarchy()) << "the warning blinks within two and a half seconds";
    const Vec3 at = Camera::main()->worldToScreenPoint(marker->transform().position());
    const Rgb lit = rig.pixel(static_cast<int>(at.x), 960 - static_cast<int>(at.y));
    EXPECT_GT(lit.r, 180) << describe(lit);
    EXPECT_GT(lit.g, 160) << describe(lit);
    EXPECT_LT(lit.b, 140) << describe(lit);
    keepScreenshot(*rig.renderer, dir, "fight-trap-warning.png");
    for (int i = 0; i < 60; ++i) {
        rig.frames(1);
        shown += marker->activeInHierarchy();
    }
    EXPECT_LT(shown, 60) << "it blinks: off for part of each second";
    fs::remove_all(dir);
}

// The between-levels menu with the promo button and row showing the pictures a real liftshot-api
// serves: the bundled made-up games' icons (content/promo), fetched, cached and animated.
TEST(LiftshotWindow, TheBetweenLevelsMenuShowsThePromoButtonAndRowWithServedPictures) {
    fs::path dir = tempDir();
    apitest::TempDir serverDir("promo-window-server");
    fs::copy(fs::path(SHIPPED_CONTENT) / "promo", serverDir.path() / "promo");
    apitest::ApiServerProcess server(serverDir.path().string());
    server.start();
    engine::folders::setDataDir((dir / "data").string());
    Store::instance().openInMemory();
    Store::instance().setString("stageData", R"({"stage":1,"level":2})");
    Store::instance().setInt("STAGE_DATA_", 2);
    UIController::isFirstLoadingFake = false;
    apps::registerAllTypes();
    WindowRig rig(540, 960, SHIPPED_CONTENT);
    registerMapImporter(rig.world->resources());
    GameObject* sdk = rig.world->createObject("SDK");
    sdk->addComponent<mygame::sdk::AdsProcessCB>();
    auto* loader = sdk->addComponent<mygame::sdk::ImageLoader>();
    rig.world->dontDestroyOnLoad(sdk);
    rig.frames(1);
    // The bundled promotion list, its addresses moved to this server's port.
    std::ifstream defaults(fs::path(SHIPPED_CONTENT) / "remote" / "promo_local.json");
    engine::Json remote = engine::Json::parse(defaults);
    std::string promo = remote["cf_game_promo_android"].get<std::string>();
    std::string more = remote["cf_more_game_android"].get<std::string>();
    for (std::string* list : {&promo, &more})
        for (size_t at; (at = list->find("http://127.0.0.1:8787/")) != std::string::npos;) list->replace(at, 22, server.base());
    auto served = [&](const std::string& key) {
        return key == "cf_game_promo_android" ? promo : key == "cf_more_game_android" ? more : std::string();
    };
    mygame::sdk::FIRhelper::parserPromo(served);
    mygame::sdk::FIRhelper::parserMoregame(served);
    // The icons arrive in the cache before the menu opens, as they would from an earlier run.
    for (int i = 0; i < 600 && (loader->isloading || !loader->listLoad.empty()); ++i) rig.frames(1);
    rig.world->loadScene("Game");
    rig.frames(60);
    ASSERT_TRUE(rig.world->findPath("Hud/Ingame/PanelMenuUpgrade")->activeInHierarchy());
    for (int i = 0; i < 300 && !rig.world->findPath("Hud/Ingame/Market/Icon")->activeInHierarchy(); ++i) rig.frames(1);
    rig.frames(10);
    keepScreenshot(*rig.renderer, dir, "promo-between-levels.png");
    EXPECT_TRUE(rig.world->findPath("Hud/Ingame/Market/Icon")->activeInHierarchy());
    for (const char* slot : {"Slot1", "Slot2", "Slot3"}) {
        SCOPED_TRACE(slot);
        auto* image = rig.world->findPath(std::string("Hud/Ingame/PanelMenuUpgrade/PromoRow/List/") + slot + "/Icon")
                          ->getComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->sprite.picture) << "a served picture, not the placeholder";
    }
    // The button's icon is a served picture, drawn: the rocket icon's deep blue, not the
    // button's own lighter blue (#1F6FEB).
    Rgb icon = rig.pixel(30, 210);
    EXPECT_LT(icon.g, 100) << describe(icon);

    // The row's title opens the more-games list over the menu, its served icons on the cards.
    rig.world->input().queueClick("Hud/Ingame/PanelMenuUpgrade/PromoRow/List/Title");
    rig.frames(40);
    auto* list = rig.world->findFirst<mygame::sdk::PopupMoreGames>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->gameObject().activeInHierarchy());
    ASSERT_EQ(list->items().size(), 3u);
    for (int i = 0; i < 300 && !(list->items()[0]->uiImg->sprite.picture && list->items()[1]->uiImg->sprite.picture &&
                                 list->items()[2]->uiImg->sprite.picture);
         ++i)
        rig.frames(1);
    rig.frames(10);
    keepScreenshot(*rig.renderer, dir, "more-games-list.png");
    for (const auto& card : list->items()) {
        SCOPED_TRACE(card->txtName->text());
        EXPECT_TRUE(card->uiImg->sprite.picture) << "a served picture, not the placeholder";
    }
    EXPECT_EQ(list->items()[0]->txtName->text(), "Rocket Hop");
    // The first card's icon, the rocket's deep blue, drawn over the popup's grey.
    Rgb card = rig.pixel(130, 205);
    EXPECT_LT(card.g, 100) << describe(card);
    engine::folders::setDataDir("");
    fs::remove_all(dir);
}
