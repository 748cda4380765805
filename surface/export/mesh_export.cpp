/*
 * Writes a triangle mesh to disk as text OBJ, binary PLY or binary STL. WriteMesh opens an
 * AtomicFileWriter, wraps the caller's view in a MeshSource and hands both to the writer for the
 * format; the result counts as written only once Commit succeeds. MeshSource settles the vertex
 * and triangle counts first, because the headers state them ahead of the data, so the writers must
 * skip exactly the slots that it did not count. Binary values are split into bytes low byte first,
 * whatever the byte order of the host.
 */
#include "surface/export/mesh_export.h"

#include <cstdio>
#include <cstring>

#include "math/vec3.h"
#include "support/atomic_file.h"

namespace {

// Compares the tail of the name. Only the name's letters are lowered, so `extension` must be
// passed in lower case.
bool HasExtension(const std::string& name, const char* extension) {
    const size_t n = std::strlen(extension);
    if (name.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = name[name.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != extension[i]) return false;
    }
    return true;
}

// The mesh as it is written: counts within what the records can hold.
class MeshSource {
  public:
    explicit MeshSource(const MeshView& mesh) : mesh_(mesh) {
        // Negative counts become 0 before anything reads them: Usable converts vertexCount to
        // unsigned, where -1 would turn into a huge limit and let bad indices through.
        if (mesh_.vertexCount < 0) mesh_.vertexCount = 0;
        if (mesh_.indexCount < 0) mesh_.indexCount = 0;
        for (int t = 0; t < TriangleSlots(); ++t) triangles_ += Usable(t);
    }

    int Vertices() const { return mesh_.vertexCount; }
    int Triangles() const { return triangles_; }
    // The integer division drops an incomplete last triangle: 8 indices give 2 slots.
    int TriangleSlots() const { return mesh_.indexCount / 3; }
    const SurfVertex& Vertex(int v) const { return mesh_.vertices[v]; }
    const uint32_t* Triangle(int t) const { return &mesh_.indices[3 * t]; }
    // Whether triangle slot t refers to vertices that exist.
    bool Usable(int t) const {
        const uint32_t limit = static_cast<uint32_t>(mesh_.vertexCount);
        const uint32_t* tri = Triangle(t);
        return tri[0] < limit && tri[1] < limit && tri[2] < limit;
    }

  private:
    MeshView mesh_;
    // Usable slots only, so it can be less than TriangleSlots(); this is the number to put in a
    // header.
    int triangles_ = 0;
};

void WriteObj(std::FILE* f, const MeshSource& mesh) {
    std::fprintf(f, "# uzovar surface mesh: %d vertices, %d triangles, world units\n",
                 mesh.Vertices(), mesh.Triangles());
    // %.9g gives back every float exactly.
    for (int v = 0; v < mesh.Vertices(); ++v) {
        const Vec3& p = mesh.Vertex(v).position;
        std::fprintf(f, "v %.9g %.9g %.9g\n", p.x, p.y, p.z);
    }
    // Normals go out in the same order as the positions, so one number serves for both in a face's
    // "i//i". Vertices that no triangle uses are written too, since leaving one out would shift
    // the indices after it.
    for (int v = 0; v < mesh.Vertices(); ++v) {
        const Vec3& n = mesh.Vertex(v).normal;
        std::fprintf(f, "vn %.9g %.9g %.9g\n", n.x, n.y, n.z);
    }
    for (int t = 0; t < mesh.TriangleSlots(); ++t) {
        if (!mesh.Usable(t)) continue;
        const uint32_t* tri = mesh.Triangle(t);
        // OBJ counts from 1.
        std::fprintf(f, "f %u//%u %u//%u %u//%u\n", tri[0] + 1, tri[0] + 1, tri[1] + 1, tri[1] + 1,
                     tri[2] + 1, tri[2] + 1);
    }
}

void PutU8(std::FILE* f, uint8_t v) {
    std::fputc(v, f);
}

void PutU16(std::FILE* f, uint16_t v) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(v),
                                    static_cast<unsigned char>(v >> 8)};
    std::fwrite(bytes, 1, 2, f);
}

// 0x01020304 goes out as the bytes 04 03 02 01.
void PutU32(std::FILE* f, uint32_t v) {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(bytes, 1, 4, f);
}

// IEEE 754 single precision, little-endian.
void PutFloat(std::FILE* f, float v) {
    uint32_t bits;
    // Copying the bytes reads the float's bit pattern without breaking the aliasing rules, as a
    // pointer cast would.
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(f, bits);
}

void PutVec3(std::FILE* f, const Vec3& v) {
    PutFloat(f, v.x);
    PutFloat(f, v.y);
    PutFloat(f, v.z);
}

void WritePly(std::FILE* f, const MeshSource& mesh) {
    // The property order declared here is the byte layout that the loops below must produce: six
    // floats and then the colour bytes for a vertex, a count and its indices for a face. Change
    // both together.
    std::fprintf(f,
                 "ply\n"
                 "format binary_little_endian 1.0\n"
                 "comment uzovar surface mesh, world units\n"
                 "element vertex %d\n"
                 "property float x\nproperty float y\nproperty float z\n"
                 "property float nx\nproperty float ny\nproperty float nz\n"
                 "property uchar red\nproperty uchar green\nproperty uchar blue\n"
                 "property uchar alpha\n"
                 "element face %d\n"
                 "property list uchar uint vertex_indices\n"
                 "end_header\n",
                 mesh.Vertices(), mesh.Triangles());
    for (int v = 0; v < mesh.Vertices(); ++v) {
        const SurfVertex& vertex = mesh.Vertex(v);
        PutVec3(f, vertex.position);
        PutVec3(f, vertex.normal);
        for (uint8_t c : vertex.colour) PutU8(f, c);
    }
    for (int t = 0; t < mesh.TriangleSlots(); ++t) {
        if (!mesh.Usable(t)) continue;
        // The list's length comes first, as one byte, so a face takes 1 + 3 * 4 = 13 bytes. Its
        // indices count from 0, unlike those of OBJ.
        PutU8(f, 3);
        for (int k = 0; k < 3; ++k) PutU32(f, mesh.Triangle(t)[k]);
    }
}

// Binary STL header: 80 bytes of text that must not begin with "solid",
// which would mark the file as the text form.
constexpr size_t kStlHeaderBytes = 80;

void WriteStl(std::FILE* f, const MeshSource& mesh) {
    // Zero-filled because all 80 bytes are written, including those after the text.
    char header[kStlHeaderBytes] = {};
    std::snprintf(header, sizeof header, "uzovar surface mesh, world units");
    std::fwrite(header, 1, sizeof header, f);
    // A reader relies on this count to know how many records follow. Each is 50 bytes: 12 floats
    // for the normal and three corners, then the 2-byte attribute field.
    PutU32(f, static_cast<uint32_t>(mesh.Triangles()));
    for (int t = 0; t < mesh.TriangleSlots(); ++t) {
        if (!mesh.Usable(t)) continue;
        const uint32_t* tri = mesh.Triangle(t);
        const Vec3& p0 = mesh.Vertex(static_cast<int>(tri[0])).position;
        const Vec3& p1 = mesh.Vertex(static_cast<int>(tri[1])).position;
        const Vec3& p2 = mesh.Vertex(static_cast<int>(tri[2])).position;
        // Vec3TriangleNormal(c, b, a) is the unit normal of (b - a) x (c - a).
        Vec3 normal;
        Vec3TriangleNormal(&p2, &p1, &p0, &normal);
        PutVec3(f, normal);
        PutVec3(f, p0);
        PutVec3(f, p1);
        PutVec3(f, p2);
        PutU16(f, 0);  // no attributes
    }
}

}  // namespace

MeshFormat MeshFormatOfName(const std::string& name) {
    if (HasExtension(name, ".obj")) return MeshFormat::Obj;
    if (HasExtension(name, ".ply")) return MeshFormat::Ply;
    if (HasExtension(name, ".stl")) return MeshFormat::Stl;
    return MeshFormat::Unknown;
}

bool WriteMesh(const std::string& path, MeshFormat format, const MeshView& view,
               MeshWriteCounts* counts, std::string* error) {
    // Rejected before the file is opened, so an unknown format touches nothing on disk.
    if (format == MeshFormat::Unknown) {
        if (error != nullptr) *error = "not a mesh format (.obj, .ply or .stl)";
        return false;
    }
    AtomicFileWriter file;
    std::FILE* f = file.Open(path) ? file.Stream() : nullptr;
    if (f == nullptr) {
        if (error != nullptr) *error = file.Reason();
        return false;
    }
    const MeshSource mesh(view);
    switch (format) {
        case MeshFormat::Obj:
            WriteObj(f, mesh);
            break;
        case MeshFormat::Ply:
            WritePly(f, mesh);
            break;
        case MeshFormat::Stl:
            WriteStl(f, mesh);
            break;
        // Already turned away above; listed so that the switch covers every format.
        case MeshFormat::Unknown:
            break;
    }
    if (!file.Commit()) {
        if (error != nullptr) *error = file.Reason();
        return false;
    }
    // Filled in only after the commit, so a failed write leaves the caller's counts as they were.
    if (counts != nullptr) {
        counts->triangles = mesh.Triangles();
        // STL repeats the corners in every facet: 10 triangles give 30 vertices, however many the
        // mesh shares.
        counts->vertices = format == MeshFormat::Stl ? 3 * mesh.Triangles() : mesh.Vertices();
    }
    return true;
}
