// The mesh written as OBJ, PLY and STL, read back with assimp (a reader that
// is not ours): the counts, positions, normals and colours of the mesh
// arrays, the triangles as wound; and the "exportMesh" command's messages.

#include <assimp/mesh.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <assimp/Importer.hpp>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "math/vec3.h"
#include "support/atomic_file.h"
#include "surface/crawl/crawl.h"
#include "surface/crawl/surf_vertex.h"
#include "surface/export/mesh_export.h"
#include "surface/export/mesh_export_command.h"
#include "surface/objects/surf_obj.h"
#include "surface/world/world_normals.h"
#include "tests/harness/file_text.h"
#include "tests/harness/polling.h"
#include "tests/harness/small_filesystem.h"
#include "tests/harness/test_folder.h"
#include "tests/surface/surface_fixture.h"

namespace {

// Crawls one frame into the global mesh arrays, exports it and checks the result against those
// same arrays, so nothing may crawl again between a write and its comparison. BuildFrame fills the
// arrays, Mesh passes them to WriteMesh, and Read hands back what assimp found in the file. The
// command tests go through the console instead: exportMesh only queues a request, and
// WritePendingMeshExport does the writing and prints the outcome. The last two tests break an
// export part way, by a full disk and by a kill, and expect the previous file to be intact.
class MeshExportTest : public SurfaceTest {
  protected:
    // One frame of the start-up scene, with its normals as the renderer
    // computes them.
    void BuildFrame() {
        // A fixed random state gives the same scene on each run. The steps depend on each other:
        // the crawl needs the objects created and stepped, and the normals need the crawl's
        // vertices and indices.
        RandSetState(kStartUpRandState);
        // A failed ASSERT here returns from BuildFrame only; the calling test carries on.
        ASSERT_EQ(CreateSurfObjs(), SurfObjCount);
        StepSurfObjs();
        CrawlSurface();
        ComputeVertexNormals(surfVertices, VtxCount, surfIndices, TriCount);
        ASSERT_GT(TriCount, 0);
    }

    // TriCount counts indices, not triangles, hence the division by 3 wherever triangles are
    // meant.
    MeshView Mesh() const { return {surfVertices, VtxCount, surfIndices, TriCount}; }

    // Reads `path` with assimp; null (with the reason recorded) when it
    // cannot.
    const aiMesh* Read(const std::string& path, unsigned flags = 0) {
        // The importer owns the scene, so the returned mesh is valid only until the next Read or
        // the end of the test.
        const aiScene* scene = importer.ReadFile(path, flags | aiProcess_ValidateDataStructure);
        if (scene == nullptr || scene->mNumMeshes != 1) {
            ADD_FAILURE() << path << ": " << importer.GetErrorString();
            return nullptr;
        }
        return scene->mMeshes[0];
    }

    Assimp::Importer importer;
    TestFolder folder;
};

void ExpectNear(const aiVector3D& read, const Vec3& written, float tolerance, const char* what,
                int face) {
    EXPECT_NEAR(read.x, written.x, tolerance) << what << " of face " << face;
    EXPECT_NEAR(read.y, written.y, tolerance) << what << " of face " << face;
    EXPECT_NEAR(read.z, written.z, tolerance) << what << " of face " << face;
}

// Takes both assimp's vectors and Vec3. Positions are compared exactly, with no tolerance, so two
// that differ in the last bit count as two.
template <typename Point>
int DistinctPositions(const Point* points, int n) {
    std::set<std::tuple<float, float, float>> distinct;
    for (int i = 0; i < n; ++i) distinct.insert({points[i].x, points[i].y, points[i].z});
    return static_cast<int>(distinct.size());
}

TEST_F(MeshExportTest, EveryFormatReadsBackAsTheDrawnMesh) {
    BuildFrame();
    std::vector<Vec3> positions;
    for (int v = 0; v < VtxCount; ++v) positions.push_back(surfVertices[v].position);
    // The comparison by distinct positions below needs this: if two vertices shared a position, a
    // correct file would still give fewer than VtxCount.
    ASSERT_EQ(DistinctPositions(positions.data(), VtxCount), VtxCount);
    struct Case {
        const char* name;
        bool vertexNormals;  // STL has one per facet
        bool colours;
    };
    const Case cases[] = {
        {"mesh.obj", true, false},
        {"mesh.ply", true, true},
        {"mesh.stl", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path(c.name);
        MeshWriteCounts counts;
        std::string error;
        ASSERT_TRUE(WriteMesh(path, MeshFormatOfName(c.name), Mesh(), &counts, &error)) << error;
        EXPECT_EQ(counts.triangles, TriCount / 3);
        const aiMesh* mesh = Read(path);
        ASSERT_NE(mesh, nullptr);
        // OBJ and STL come back with a vertex per triangle corner, PLY with
        // the vertex list as written: either way the distinct positions are
        // the mesh's vertices.
        EXPECT_EQ(DistinctPositions(mesh->mVertices, static_cast<int>(mesh->mNumVertices)),
                  VtxCount);
        ASSERT_EQ(static_cast<int>(mesh->mNumFaces), TriCount / 3);
        ASSERT_EQ(mesh->HasNormals(), true);
        ASSERT_EQ(mesh->HasVertexColors(0), c.colours);
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            ASSERT_EQ(face.mNumIndices, 3u);
            // Faces are expected in the order of the index array: face 2 is compared with the
            // indices 6, 7 and 8.
            const uint32_t* tri = &surfIndices[3 * f];
            Vec3 facet;
            // The corners go in as 2, 1, 0. The order decides which side the normal points to, so
            // changing it would turn the expected STL normals round.
            Vec3TriangleNormal(&surfVertices[tri[2]].position, &surfVertices[tri[1]].position,
                               &surfVertices[tri[0]].position, &facet);
            for (int k = 0; k < 3; ++k) {
                const unsigned read = face.mIndices[k];
                const SurfVertex& written = surfVertices[tri[k]];
                // Zero tolerance: even the text of an OBJ must carry enough digits to give back
                // the same float.
                ExpectNear(mesh->mVertices[read], written.position, 0.0f, "position",
                           static_cast<int>(f));
                // Without vertex normals, all three corners are expected to carry the normal of
                // their facet.
                ExpectNear(mesh->mNormals[read], c.vertexNormals ? written.normal : facet, 1e-6f,
                           "normal", static_cast<int>(f));
                if (c.colours) {
                    // Assimp gives colours as 0 to 1, the mesh holds them as 0 to 255: a stored 51
                    // reads as 0.2, and 0.2 * 255 is 51 again. The tolerance covers float rounding
                    // only.
                    const aiColor4D& colour = mesh->mColors[0][read];
                    EXPECT_NEAR(colour.r * 255.0f, written.colour[0], 1e-3f) << f;
                    EXPECT_NEAR(colour.g * 255.0f, written.colour[1], 1e-3f) << f;
                    EXPECT_NEAR(colour.b * 255.0f, written.colour[2], 1e-3f) << f;
                    EXPECT_NEAR(colour.a * 255.0f, written.colour[3], 1e-3f) << f;
                }
            }
        }
        // Stops after the first format with a failure, including the EXPECTs that do not return by
        // themselves.
        if (HasFailure()) return;
    }
}

TEST_F(MeshExportTest, TrianglesOutsideTheVerticesAreLeftOut) {
    const SurfVertex vertices[3] = {
        {0, -1, -1, {10, 20, 30, 40}, {0, 0, 0}, {0, 0, 1}},
        {0, -1, -1, {10, 20, 30, 40}, {1, 0, 0}, {0, 0, 1}},
        {0, -1, -1, {10, 20, 30, 40}, {0, 1, 0}, {0, 0, 1}},
    };
    // One good triangle, one that names a vertex beyond the three, and two
    // indices of an incomplete one.
    const uint32_t indices[] = {0, 1, 2, 0, 3, 1, 2, 1};
    const std::string path = folder.Path("small.ply");
    MeshWriteCounts counts;
    // Of the 8 indices, 0 1 2 is written, 0 3 1 is dropped because valid indices end at 2, and the
    // trailing 2 1 is no triangle. All three vertices still count.
    ASSERT_TRUE(WriteMesh(path, MeshFormat::Ply, {vertices, 3, indices, 8}, &counts, nullptr));
    EXPECT_EQ(counts.vertices, 3);
    EXPECT_EQ(counts.triangles, 1);
    const aiMesh* mesh = Read(path);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->mNumFaces, 1u);
}

TEST_F(MeshExportTest, CommandNamesTheFormatsAndThePathAndTheCounts) {
    BuildFrame();
    EXPECT_EQ(capture.Run("exportMesh mesh.3ds"),
              "exportMesh: mesh.3ds does not end in .obj, .ply or .stl; nothing written\n");
    EXPECT_EQ(capture.Run("exportMesh"),
              "exportMesh FILE: writes the mesh as FILE.obj, FILE.ply or FILE.stl\n");
    // Neither a refused name nor a bare command may leave a request behind for the next write.
    ClearText();
    WritePendingMeshExport();
    EXPECT_EQ(ConsoleText(), "");  // nothing was asked for

    const std::string obj = folder.Path("a.obj");
    // The upper-case ending checks that the format is recognised whatever the case.
    const std::string stl = folder.Path("b.STL");
    // A good request prints nothing yet. A second one does not replace it: both are written by the
    // single call below, in the order asked.
    EXPECT_EQ(capture.Run(("exportMesh " + obj).c_str()), "");
    cmdExecLine(("exportMesh " + stl).c_str());
    WritePendingMeshExport();
    const std::string expected =
        "exportMesh: wrote " + std::to_string(VtxCount) + " vertices and " +
        std::to_string(TriCount / 3) + " triangles to " + obj + "\n" + "exportMesh: wrote " +
        std::to_string(TriCount / 3) + " triangles (STL keeps 3 vertices of its own for each) to " +
        stl + "\n";
    EXPECT_EQ(ConsoleText(), expected);

    // The ending is valid, so the command accepts the path; the missing folder shows only when the
    // file is written.
    const std::string missing = folder.Path("no/such") + "/folder/c.ply";
    ClearText();
    cmdExecLine(("exportMesh " + missing).c_str());
    WritePendingMeshExport();
    EXPECT_EQ(ConsoleText(),
              "exportMesh: could not write " + missing + ": No such file or directory\n");
}

TEST_F(MeshExportTest, AFullFileSystemKeepsEveryOldFileAndSaysWhy) {
    BuildFrame();
    SmallFilesystem small;
    MOUNT_SMALL_FILESYSTEM_OR_SKIP(small, folder.Path(""));
    const char* const names[] = {"mesh.obj", "mesh.ply", "mesh.stl"};
    // The old files must exist before FillUp takes the remaining space. Each stream is a
    // temporary, closed at the end of its statement, so its text is written out by then.
    for (const char* name : names) std::ofstream(folder.Path(name)) << "old\n";
    small.FillUp();
    for (const char* name : names) {
        const std::string path = folder.Path(name);
        ClearText();
        cmdExecLine(("exportMesh " + path).c_str());
        WritePendingMeshExport();
        EXPECT_EQ(ConsoleText(),
                  "exportMesh: could not write " + path + ": No space left on device\n");
        EXPECT_EQ(FileText(path), "old\n") << name;
        // A failed export must also remove its partly written temporary file.
        EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(path))) << name;
    }
}

// A child exports the same file again and again until it is killed: the
// file is always one whole export, never a cut one.
TEST_F(MeshExportTest, AKillDuringAnExportLeavesAWholeFile) {
    BuildFrame();
    const std::string path = folder.Path("mesh.ply");
    std::string error;
    // This first export is the reference. The child inherits the same mesh through fork, so each
    // of its exports should have the same bytes.
    ASSERT_TRUE(WriteMesh(path, MeshFormat::Ply, Mesh(), nullptr, &error)) << error;
    const std::string whole = FileText(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (;;) {
            // The child must never return into the test; _exit ends it without running the
            // parent's exit handlers or destructors.
            if (!WriteMesh(path, MeshFormat::Ply, Mesh(), nullptr, nullptr)) _exit(2);
        }
    }
    // Killed while its temporary file is being written.
    const std::string temporary = path + "." + std::to_string(child) + ".tmp";
    const bool writing = WaitUntil(
        [&] {
            std::error_code missing;
            // The error_code overload does not throw while the temporary file is absent, as it is
            // between two exports. A size above 0 and below the whole file's means a write is
            // under way.
            const uintmax_t size = std::filesystem::file_size(temporary, missing);
            return !missing && size > 0 && size < whole.size();
        },
        60.0);
    // The child is killed and reaped before the result of the wait is asserted, so a failed wait
    // leaves no process exporting forever.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(writing) << "never caught the child mid-write";
    // Compared as a bool, so a failure does not print two whole meshes.
    EXPECT_TRUE(FileText(path) == whole) << "the export is cut";
}

}  // namespace
