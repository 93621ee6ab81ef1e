// liftshot-icons CONTENT [SPRITES]: draws the shop's gun and hat pictures from their templates
// (icon_bake.h) into SPRITES, by default CONTENT/Sprites.
#include <iostream>
#include <string>

#include "apps/tools/liftshot-icons/icon_bake.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: liftshot-icons CONTENT_DIR [SPRITES_DIR]\n";
        return 2;
    }
    const std::string content = argv[1];
    const std::string out = argc == 3 ? argv[2] : content + "/Sprites";
    const liftshot::tools::IconBake bake = liftshot::tools::bakeIcons(content, out);
    for (const std::string& p : bake.problems) std::cerr << "liftshot-icons: " << p << "\n";
    std::cout << "liftshot-icons: " << bake.written.size() << " pictures in " << out << "\n";
    return bake.problems.empty() ? 0 : 1;
}
