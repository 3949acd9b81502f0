// Draws the home-screen icons of the browser build from the game's own art: the logo's two gears
// on the page's dark ground, full bleed so the platform can cut any shape out of it.
//   twirqs_icons DIR      writes DIR/icon-192.png and DIR/icon-512.png
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/backend/OffscreenRenderer.h"
#include "engine/backend/PngWriter.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"
#include "src/art/ArtPaths.h"
#include "src/art/GameArt.h"

namespace {

struct Placed {
    const char* path;
    eng::Vec2 center;  // in the icon, -1 to 1 across
    float diameter;
    eng::Color tint;
};

void place(eng::DrawList& list, const eng::VectorShape& shape, const Placed& p) {
    const float k = p.diameter / std::max(shape.size.x, shape.size.y);
    for (const eng::ShapeVertex& v : shape.triangles) {
        eng::Color c{v.color.r * p.tint.r, v.color.g * p.tint.g, v.color.b * p.tint.b, v.color.a * p.tint.a};
        list.worldTriangles.push_back({{p.center.x + v.pos.x * k, p.center.y + v.pos.y * k}, c});
    }
}

bool drawIcon(const eng::SpriteLibrary& art, int size, const std::string& file) {
    // The canvas is 2:3; a square from its middle is the icon, so it spans -1 to 1 both ways.
    eng::OffscreenRenderer renderer(size, size * 3 / 2);
    if (!renderer.ok()) return false;
    eng::DrawList list;
    list.background = {0.09f, 0.094f, 0.11f, 1};
    list.cameraHalfHeight = 1.5f;
    const Placed gears[] = {
        {art::paths::kLogoGear1, {-0.2f, -0.16f}, 0.8f, {0.95f, 0.56f, 0.21f, 1}},
        {art::paths::kLogoGear2, {0.32f, 0.3f}, 0.62f, {0.3f, 0.71f, 0.87f, 1}},
    };
    for (const Placed& g : gears)
        if (const eng::VectorShape* shape = art.find(g.path)) place(list, *shape, g);
    renderer.present(list);
    const uint8_t* rows = renderer.pixels() + static_cast<size_t>(size / 4) * size * 4;
    return eng::PngWriter::write(file, rows, size, size, static_cast<size_t>(size) * 4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: twirqs_icons DIR\n");
        return 2;
    }
    eng::SpriteLibrary art;
    art::registerGameArt(art);
    for (int size : {192, 512}) {
        std::string file = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
        if (!drawIcon(art, size, file)) {
            std::fprintf(stderr, "cannot draw %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
