#include "engine/math/view_volume.h"

#include <initializer_list>

namespace engine {

ViewVolume::ViewVolume(const Mat4& vp) {
    // Each plane is the last row of the matrix plus or minus one of the first three.
    int k = 0;
    for (int row = 0; row < 3; ++row)
        for (float sign : {1.f, -1.f}) {
            Plane& p = planes_[k++];
            p.normal = {vp.at(3, 0) + sign * vp.at(row, 0), vp.at(3, 1) + sign * vp.at(row, 1),
                        vp.at(3, 2) + sign * vp.at(row, 2)};
            p.offset = vp.at(3, 3) + sign * vp.at(row, 3);
            p.length = p.normal.length();
        }
}

bool ViewVolume::touchesSphere(Vec3 centre, float radius) const {
    for (const Plane& p : planes_)
        if (Vec3::dot(p.normal, centre) + p.offset < -radius * p.length) return false;
    return true;
}

}  // namespace engine
