/*
 * Draws the frame's GUI labels as text through Dear ImGui. The constructor sets up the one ImGui
 * context and its SDL and OpenGL backends, which draw then uses for a complete ImGui frame on each
 * call that has labels.
 */
#include "engine/render/gui_overlay.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/render/font.h"
#include "engine/ui/immediate_gui.h"

namespace engine {
namespace {
// Glyphs are rasterised at this size, and draw scales them to each label's own.
constexpr float kFontBakeSize = 48;
}

GuiOverlay::GuiOverlay(SDL_Window* window, SDL_GLContext context) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the layer is kept between runs
    std::string font = Fonts::defaultFontFile();
    // Without a usable file ImGui's built-in font is added.
    if (font.empty() || !io.Fonts->AddFontFromFileTTF(font.c_str(), kFontBakeSize)) io.Fonts->AddFontDefault();
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

GuiOverlay::~GuiOverlay() {
    // The backends keep their state in the context, so they shut down before it is destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

int GuiOverlay::draw(const ImmediateGui& gui) {
    if (gui.labelCount() == 0) return 0;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    ImFont* font = ImGui::GetFont();
    for (size_t i = 0; i < gui.labelCount(); ++i) {
        const GuiLabel& l = gui.labels()[i];
        const float size = static_cast<float>(l.fontSize);
        ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, l.text.c_str());
        // The alignment counts through a 3 by 3 grid row by row: 5 gives column 2 and row 1, which
        // puts the text at the right edge, halfway down.
        const int column = static_cast<int>(l.alignment) % 3, row = static_cast<int>(l.alignment) / 3;
        float x = l.rect.x + (l.rect.width - extent.x) * 0.5f * static_cast<float>(column);
        float y = l.rect.y + (l.rect.height - extent.y) * 0.5f * static_cast<float>(row);
        ImU32 col = IM_COL32(static_cast<int>(l.color.r * 255), static_cast<int>(l.color.g * 255),
                             static_cast<int>(l.color.b * 255), static_cast<int>(l.color.a * 255));
        dl->AddText(font, size, ImVec2(x, y), col, l.text.c_str());
    }
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    int commands = 0;
    for (int i = 0; i < data->CmdListsCount; ++i) commands += data->CmdLists[i]->CmdBuffer.Size;
    ImGui_ImplOpenGL3_RenderDrawData(data);
    return commands;
}

}  // namespace engine
