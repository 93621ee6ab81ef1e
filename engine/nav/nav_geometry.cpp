/*
 * Collects boxes as triangles and turns them into a Detour navigation mesh. addBox appends to
 * shared vertex, triangle and walkable arrays and records a footprint for each obstacle.
 * buildNavMesh then runs Recast over them: voxels, filters, compact field, regions, contours,
 * polygons and detail, each step reading what the one before left, and packs the result for
 * Detour. hash digests the same geometry and settings, so equal input gives an equal number.
 */
#include "engine/nav/nav_geometry.h"

#include <Recast.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

// Corners of a box, by bit pattern; each face as two triangles wound outwards.
constexpr int kBoxTriangles[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                                      {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};

// Mixes each byte in by xor, then multiplies to spread it. h carries over, so several calls hash
// one long run and their order matters.
void hashBytes(uint64_t& h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

// Convex hull of points in the ground plane (Andrew's monotone chain), counter-clockwise.
std::vector<Vec2> hull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vec2> h(pts.size() * 2);
    size_t k = 0;
    // Builds the lower chain, left to right. Popping at <= 0 also drops duplicates and points on a
    // straight line: an upright box's eight corners fall in pairs and leave four.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    // Builds the upper chain back to the left, starting at the last point but one since the last
    // is already in; t keeps it from popping the lower chain.
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    // The upper chain ends on the first point again, so drop that copy.
    h.resize(k > 1 ? k - 1 : k);
    return h;
}

// Frees a Recast object at the end of its scope, so a throw midway through the build still
// releases it. It must not be copied, or p would be freed twice.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    ~Owned() { Free(p); }
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

}  // namespace

// corners must follow the bit pattern kBoxTriangles assumes, where indices that differ in one bit
// share an edge; another order would give crossed faces.
void NavGeometry::addBox(const Vec3 corners[8], bool ground) {
    // Three floats make a vertex: the second box starts at 8, its first triangle being 8, 10, 11.
    int base = static_cast<int>(vertices.size() / 3);
    for (int i = 0; i < 8; ++i) vertices.insert(vertices.end(), {corners[i].x, corners[i].y, corners[i].z});
    for (const auto& t : kBoxTriangles) {
        triangles.insert(triangles.end(), {base + t[0], base + t[1], base + t[2]});
        walkable.push_back(ground ? 1 : 0);
    }
    if (ground) return;
    std::vector<Vec2> flat;
    Footprint f{{}, corners[0].y, corners[0].y};
    for (int i = 0; i < 8; ++i) {
        flat.push_back({corners[i].x, corners[i].z});
        f.minY = std::min(f.minY, corners[i].y);
        f.maxY = std::max(f.maxY, corners[i].y);
    }
    // The 0 is a filler for y: the height range is carried by minY and maxY.
    for (Vec2 p : hull(flat)) f.outline.insert(f.outline.end(), {p.x, 0, p.y});
    solids.push_back(std::move(f));
}

// solids are not hashed because addBox derives them from the vertices and flags that are.
uint64_t NavGeometry::hash(const NavBuildSettings& s) const {
    uint64_t h = 1469598103934665603ull;
    hashBytes(h, &s, sizeof s);
    hashBytes(h, vertices.data(), vertices.size() * sizeof(float));
    hashBytes(h, triangles.data(), triangles.size() * sizeof(int));
    hashBytes(h, walkable.data(), walkable.size());
    return h;
}

NavMeshData::~NavMeshData() { dtFreeNavMesh(mesh); }

// Throws std::runtime_error with the reason at the first check or step that fails, so a half-built
// mesh is never returned.
std::shared_ptr<NavMeshData> buildNavMesh(const NavGeometry& g, const NavBuildSettings& s) {
    auto fail = [](const std::string& why) -> std::runtime_error { return std::runtime_error(why); };
    if (std::find(g.walkable.begin(), g.walkable.end(), 1) == g.walkable.end()) throw fail("there is no walkable ground");
    // Written as a negated test so that NaN fails too.
    if (!(s.cellSize > 0 && s.cellHeight > 0 && s.agentRadius >= 0 && s.agentHeight > 0))
        throw fail("cell sizes and the agent's height must be greater than 0");

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Recast wants these in cells. Height and radius round up and climb rounds down, so the agent
    // is never taken for smaller or nimbler than it is: with cells of 0.25, height 1.8 becomes 8,
    // climb 0.4 becomes 1 and radius 0.6 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Counted in cells, so the world size shrinks with cellSize: 64 cells of 0.25 cover 4 square
    // units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    int nv = static_cast<int>(g.vertices.size() / 3), nt = static_cast<int>(g.triangles.size() / 3);
    rcCalcBounds(g.vertices.data(), nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width > 4096 || cfg.height > 4096)
        throw fail("the map is too large for cells of " + std::to_string(cfg.cs) + " (" + std::to_string(cfg.width) + " x " +
                   std::to_string(cfg.height) + " cells; at most 4096 a side)");

    rcContext ctx(false);
    Owned<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        throw fail("no memory for the height field");
    // Triangles that are not ground keep RC_NULL_AREA but are still rasterised, so they block the
    // agent without being walked on. Only the ground ones are tested for slope, and k below
    // matches their results back in the same order.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    std::vector<int> groundTris;
    for (int i = 0; i < nt; ++i)
        if (g.walkable[static_cast<size_t>(i)]) groundTris.insert(groundTris.end(), &g.triangles[i * 3], &g.triangles[i * 3] + 3);
    std::vector<unsigned char> groundAreas(groundTris.size() / 3, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nv, groundTris.data(),
                            static_cast<int>(groundAreas.size()), groundAreas.data());
    for (int i = 0, k = 0; i < nt; ++i)
        if (g.walkable[static_cast<size_t>(i)]) areas[static_cast<size_t>(i)] = groundAreas[static_cast<size_t>(k++)];
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nv, g.triangles.data(), areas.data(), nt, *solid, cfg.walkableClimb))
        throw fail("the triangles could not be rasterised");
    // This filter can make spans walkable and the next two only take that away, so it goes first;
    // all three must run before the compact field is built from solid.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        throw fail("the compact height field could not be built");
    // Nothing stands on a solid: its top would otherwise be an island of its own.
    for (const auto& f : g.solids)
        rcMarkConvexPolyArea(&ctx, f.outline.data(), static_cast<int>(f.outline.size() / 3), f.minY - cfg.ch,
                             f.maxY + cfg.ch * 2, RC_NULL_AREA, *chf);
    // Runs after the solids are cleared, so that the radius is kept from them as well.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) throw fail("the walkable area could not be eroded");
    // Monotone partitioning needs no distance field: about half the build time on our maps,
    // whose open floors with box obstacles split well this way.
    if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        throw fail("the regions could not be built");

    Owned<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        throw fail("the contours could not be built");
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) throw fail("the polygons could not be built");
    if (pmesh->npolys == 0) throw fail("no walkable area is left once the agent's radius is kept from the walls");
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        throw fail("the detail mesh could not be built");
    // Detour's query filter skips polygons whose flags are 0.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;

    // The mesh vertices are in cells, which cs and ch scale back, while the agent's sizes are in
    // world units.
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    std::memcpy(p.bmin, pmesh->bmin, sizeof p.bmin);
    std::memcpy(p.bmax, pmesh->bmax, sizeof p.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) throw fail("the navigation data could not be made (too many vertices?)");
    // Owning the mesh from here on means a failed init still frees it.
    auto out = std::make_shared<NavMeshData>();
    out->mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands data over to the mesh, which frees it with its tile.
    if (!out->mesh || dtStatusFailed(out->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        if (!out->mesh) dtFree(data);
        throw fail("the navigation mesh could not be set up");
    }
    out->polygons = pmesh->npolys;
    return out;
}

}  // namespace engine
