// UI layout and hit testing (headless), and a whole drawn frame of the demo map with its HUD in a
// window. The window benchmark needs a display; for the measured run use
//   LP_NUM_THREADS=2 taskset -c 0,1 tests/apps/liftshot/with_xvfb.sh build/release/bench/render/bench_render
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "apps/liftshot/demo_scene.h"
#include "bench/common/alloc_counter.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/scene/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

// A HUD of 200 images and 20 texts in nested panels.
void buildBusyHud(World& w) {
    GameObject* hud = w.createObject("HUD");
    hud->addComponent<RectTransform>();
    hud->addComponent<Canvas>();
    for (int p = 0; p < 20; ++p) {
        GameObject* panel = w.createObject("Panel " + std::to_string(p), &hud->transform());
        auto* prt = panel->addComponent<RectTransform>();
        // Four columns by five rows: panel 5 is in column 1, row 1, at (-125, -300).
        prt->anchoredPosition = {static_cast<float>(p % 4) * 250 - 375, static_cast<float>(p / 4) * 300 - 600};
        prt->sizeDelta = {240, 280};
        for (int i = 0; i < 10; ++i) {
            GameObject* o = w.createObject("Item " + std::to_string(i), &panel->transform());
            auto* rt = o->addComponent<RectTransform>();
            // Three columns, so ten items fill three rows and leave one in a fourth. Item 4 sits
            // at (0, -30).
            rt->anchoredPosition = {static_cast<float>(i % 3) * 70 - 70, static_cast<float>(i / 3) * 60 - 90};
            rt->sizeDelta = {60, 50};
            o->addComponent<Image>();
        }
        GameObject* label = w.createObject("Label", &panel->transform());
        label->addComponent<RectTransform>()->sizeDelta = {240, 40};
        label->addComponent<Text>()->setText("<color=red>Rank</color> 7");
    }
}

void BM_UiLayoutAndRaycast220(benchmark::State& state) {
    World w;
    buildBusyHud(w);
    UiSystem& ui = w.system<UiSystem>();
    // One layout runs before the count is read, so allocations made only the first time don't show
    // in allocs_per_layout.
    ui.layout();
    long long before = bench::allocations();
    long long n = 0;
    for (auto _ : state) {
        ui.layout();
        // The result is otherwise unused; this keeps the compiler from dropping the work.
        benchmark::DoNotOptimize(ui.raycast({540, 960}));
        ++n;
    }
    state.counters["allocs_per_layout"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(n);
    state.SetLabel("layout of a 220-graphic HUD and one raycast; 0 allocations once warm");
}
BENCHMARK(BM_UiLayoutAndRaycast220)->Unit(benchmark::kMicrosecond);

void BM_UiFrameWithDrag(benchmark::State& state) {
    World w;
    buildBusyHud(w);
    // The press gets a frame of its own before the loop, so the moves that follow, with the same
    // pointer id 0, belong to a pointer already held down.
    w.input().queuePointer({0, PointerPhase::Down, {540, 960}});
    w.frame(1.f / 60);
    float x = 540;
    for (auto _ : state) {
        // Steps by 3 up to 903, then jumps back to 200, so the pointer changes place in each frame
        // however many iterations run.
        x = x > 900 ? 200 : x + 3;
        w.input().queuePointer({0, PointerPhase::Move, {x, 960}});
        w.frame(1.f / 60);
    }
    state.SetLabel("a frame whose UI events carry one drag move (two layouts)");
}
BENCHMARK(BM_UiFrameWithDrag)->Unit(benchmark::kMicrosecond);

void BM_FrameFullMapWithHud(benchmark::State& state) {
    // Both settings apply to the whole process and outlast this benchmark. They ask malloc to
    // serve larger blocks from the heap and to keep more freed memory instead of returning it to
    // the system, so frames spend less time on fresh pages.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    std::string why;
    auto window = Window::open({540, 960, false, "bench"}, why);
    // Without a display the benchmark is reported as skipped, with the reason from open().
    if (!window) {
        state.SkipWithError(("needs a display: " + why).c_str());
        return;
    }
    {
        // The inner block ends the renderer first and the world next, while the window they were
        // used with is still open.
        World w;
        w.input().setScreenSize(window->width(), window->height());
        Renderer renderer(*window, w.resources());
        liftshot::loadDemoScene(w, {60, true});
        std::vector<double> ms;
        auto frame = [&] {
            window->pollEvents(w);
            w.frame(1.f / 60);
            renderer.draw(w);
            window->present();
            // Waits until the drawing is complete, so the sample covers the rendering itself and
            // not just the issuing of commands.
            gl::Finish();
        };
        for (int i = 0; i < 30; ++i) frame();  // warm: scene loaded, atlas and meshes uploaded
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            frame();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        // Sorted so that percentiles can be read by index: with 200 samples the median is element
        // 100 and p95 is element 190. An empty list gives 0.
        std::sort(ms.begin(), ms.end());
        const RenderStats& s = w.system<RenderSystem>().stats;
        state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
        state.counters["p95_ms"] = ms.empty() ? 0 : ms[ms.size() * 95 / 100];
        state.counters["map_draw_calls"] = s.meshDrawCalls;
        state.counters["hud_draw_commands"] = s.uiDrawCalls;
        state.SetLabel("goals: median <= 8 ms, p95 <= 12 ms at 540x960 with shadows (llvmpipe, LP_NUM_THREADS=2, "
                       "two cores); map <= 150 draw calls; HUD <= 10 draw commands");
    }
}
// Real time is used because a software renderer may draw on worker threads, whose work the main
// thread's CPU time would not show.
BENCHMARK(BM_FrameFullMapWithHud)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
