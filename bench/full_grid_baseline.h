#pragma once
// The baseline the crawl is measured against: sample the field (and the
// blended colour) at every lattice point of the box around all SurfObjs,
// then contour every cube of that grid with the same tables, vertices
// shared through dense per-point edge indices. This is what a renderer that
// does not follow the surface does each frame; the crawl exists to beat it.

#include <cstdint>
#include <vector>

#include "math/vec3.h"
#include "math/vec4.h"
#include "surface/crawl/surf_vertex.h"

class FullGridBaseline {
  public:
    // Builds the grid's mesh for the current SurfObjs at SurfStepSize and
    // SurfThreshold; returns the number of triangles.
    int Run();
    int GridPoints() const { return static_cast<int>(value_.size()); }

  private:
    int nx_ = 0, ny_ = 0, nz_ = 0;
    int32_t x0_ = 0, y0_ = 0, z0_ = 0;
    std::vector<float> value_;
    std::vector<Vec4> colour_;
    std::vector<int32_t> edgeVertex_;  // 3 per point: x, y, z edges
    std::vector<SurfVertex> vertices_;
    std::vector<uint32_t> indices_;
};
