#pragma once
// Draws a world's UI over the 3D view: every graphic of the UI system's draw list, as triangles
// of one vertex stream from one atlas, in a few draw calls: UiBatches groups the pieces by the
// cheapest way to draw them (coloured only, without blending when opaque, or sampled) wherever
// that leaves the screen as the list's order paints it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/font.h"
#include "engine/ui/ui_batches.h"
#include "engine/render/gl_pass.h"
#include "engine/ui/sprite.h"

namespace engine {

class World;

class UiRenderer {
public:
    explicit UiRenderer(Resources& resources);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Lays the UI out and builds its triangles for the frame.
    void build(World& world, int width, int height);
    // The rows that what was built leaves to be seen of the 3D view: opaque plain quads across
    // the whole width at the top and bottom (a top bar, a banner, a loading cover over all of
    // it) hide the rest, so the view need not be shaded there.
    gl::ScreenRows openRows() const { return open_; }
    // Draws what was built; returns the number of draw calls made.
    int draw(int width, int height);

private:
    Rect spriteUv(const Sprite& sprite);

    Resources& resources_;
    Atlas atlas_;
    Fonts fonts_;
    std::map<std::string, Rect, std::less<>> named_;      // white patch for missing ones
    std::map<const Picture*, std::pair<std::shared_ptr<const Picture>, Rect>> pictures_;
    // Adds the vertices built since `first` as one piece.
    void addPiece(size_t first, bool sampled);

    std::vector<UiVertex> vertices_;  // as built, in the list's order
    std::vector<UiVertex> ordered_;   // as drawn
    UiBatches batches_;
    gl::StreamPass pass_;  // its program samples the atlas
    GLuint plainProgram_ = 0;
    GLint screenSize_ = -1, plainScreenSize_ = -1;
    std::vector<Rect> bands_;  // reused: this frame's opaque quads across the screen
    gl::ScreenRows open_;
};

}  // namespace engine
