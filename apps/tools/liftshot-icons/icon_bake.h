#pragma once
// The shop's pictures of guns and hats, drawn from their own 3D templates so that a new gun or
// hat gets its picture without an artist: every player gun ("Weapon/<GunMode name>" for each
// number the shop sells) and every hat ("Hats/hat_0", "Hats/hat_1", ... up to the first missing
// one) is placed alone in a world, its mesh renderers are drawn in software from a three-quarter
// view that fits the model to the picture, lit by one light, with a dark outline that keeps it
// readable on any card, and written where the shop looks for it (game/ui/shop_icons.h) under
// `outDir`, the content's "Sprites" folder.
//
// The pictures depend only on the templates (no clock, no randomness): baking twice gives the
// same bytes, which the test of the shipped pictures relies on.
#include <string>
#include <vector>

namespace liftshot::tools {

struct IconBake {
    std::vector<std::string> written;   // the sprite names written ("Icons/Guns/Pistol")
    std::vector<std::string> problems;  // a template that is missing or draws nothing, and why
};

// Bakes every icon of `contentDir` into `outDir` at `size` x `size` pixels.
IconBake bakeIcons(const std::string& contentDir, const std::string& outDir, int size = 128);

}  // namespace liftshot::tools
