#pragma once
// The lower bound of the crawl's field work: one evaluation per lattice
// point next to this frame's surface, each summing exactly the SurfObjs
// that contribute there, with their colours. No search, no mesh: what any
// crawl that samples these points must at least spend on the field.
//
// Two sets of points: the corners of every cube the surface passes through
// (the cubes around each lattice edge that carries a vertex), whose field a
// marching-cubes crawl needs to tell each cube's case; and, tighter still,
// only the two ends of each such edge.

#include <cstdint>
#include <vector>

#include "math/vec3.h"
#include "math/vec4.h"
#include "surface/objects/surf_obj.h"

enum class LowerBoundPoints { CubeCorners, EdgeEnds };

class FieldLowerBound {
  public:
    // Collects the points from the current mesh (surfVertices, VtxCount,
    // at SurfStepSize) and, for each, the SurfObjs of the array that
    // contribute at it.
    void Prepare(LowerBoundPoints which);
    // Evaluates every point once; returns a checksum so the work is kept.
    float Evaluate();
    int Points() const { return static_cast<int>(points_.size()); }
    // Contributing SurfObjs summed over all points.
    int Terms() const { return static_cast<int>(sources_.size()); }

  private:
    std::vector<Vec3> points_;
    std::vector<int32_t> listStart_;  // points + 1 entries into sources_
    std::vector<const SurfObj*> sources_;
    std::vector<Vec4> colours_;
};
