#include "surface/export/mesh_export_command.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "console/cvar.h"
#include "support/output_path.h"
#include "surface/crawl/surf_vertex.h"
#include "surface/export/mesh_export.h"
#include "surface/objects/surface_settings.h"

const char kExportMeshCommandName[] = "exportMesh";

namespace {

// Exports one frame can have waiting; a further one is refused with a
// message, so that a runaway binding cannot pile up requests.
constexpr size_t kMaxPendingExports = 16;

// Files asked for since the last export, as typed, in order.
std::vector<std::string> pendingNames;

// "exportMesh FILE".
void RunExportMesh(int argc, const char* const* argv) {
    if (argc < 2 || argv[1][0] == '\0') {
        Printf("exportMesh FILE: writes the mesh as FILE.obj, FILE.ply or FILE.stl\n");
        return;
    }
    if (MeshFormatOfName(argv[1]) == MeshFormat::Unknown) {
        Printf("exportMesh: %s does not end in .obj, .ply or .stl; nothing written\n", argv[1]);
        return;
    }
    if (pendingNames.size() >= kMaxPendingExports) {
        Printf("exportMesh: %zu exports wait for this frame already; %s not written\n",
               kMaxPendingExports, argv[1]);
        return;
    }
    pendingNames.push_back(argv[1]);
}

Cvar exportMeshCommand(
    kExportMeshCommandName, RunExportMesh,
    "exportMesh FILE: writes the frame's mesh as FILE.obj, FILE.ply or FILE.stl");

// The counts of the arrays, kept within them whatever was typed into the
// statistics' cvars.
int Clamped(int32_t count, int capacity) {
    if (count < 0) return 0;
    return count > capacity ? capacity : count;
}

void WriteMeshFile(const std::string& name) {
    std::string error;
    const std::string path = OutputPath(name, &error);
    if (path.empty()) {
        Printf("exportMesh: could not write %s: %s\n", name.c_str(), error.c_str());
        return;
    }
    const MeshView mesh = {surfVertices, Clamped(VtxCount, surfVertexCapacity), surfIndices,
                           Clamped(TriCount, surfIndexLimit + kMaxIndicesPerCube)};
    const MeshFormat format = MeshFormatOfName(name);
    MeshWriteCounts counts;
    if (!WriteMesh(path, format, mesh, &counts, &error)) {
        Printf("exportMesh: could not write %s: %s\n", path.c_str(), error.c_str());
        return;
    }
    if (format == MeshFormat::Stl) {
        Printf("exportMesh: wrote %d triangles (STL keeps 3 vertices of its own for each) to %s\n",
               counts.triangles, path.c_str());
        return;
    }
    Printf("exportMesh: wrote %d vertices and %d triangles to %s\n", counts.vertices,
           counts.triangles, path.c_str());
}

}  // namespace

void WritePendingMeshExport() {
    for (const std::string& name : pendingNames) WriteMeshFile(name);
    pendingNames.clear();
}
