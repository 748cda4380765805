// Shaping the surface: SurfObjs of their own radius, strength and sign in
// the field and the crawl, the edits of the shaping commands with undo and
// redo, scenes written and read back, and the example scenes that ship with
// the data.

#include <assimp/postprocess.h>
#include <sys/stat.h>
#include <unistd.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/command.h"
#include "console/cvar.h"
#include "console/exec_command.h"
#include "support/atomic_file.h"
#include "surface/crawl/crawl.h"
#include "surface/crawl/crawl_tables_watertight.h"
#include "surface/crawl/surf_vertex.h"
#include "surface/export/mesh_export.h"
#include "surface/field/field.h"
#include "surface/objects/motion_pause.h"
#include "surface/objects/scene_file.h"
#include "surface/objects/scene_history.h"
#include "surface/objects/surf_group.h"
#include "surface/objects/surf_obj_selection.h"
#include "surface/objects/surf_obj_shape.h"
#include "surface/objects/surf_tree.h"
#include "surface/world/shaping_commands.h"
#include "surface/world/world_cvars.h"
#include "tests/harness/test_folder.h"
#include "tests/surface/mesh_check.h"
#include "tests/surface/surface_fixture.h"

namespace {

// Adds to the surface fixture what console lines need: the commands and variables are registered
// before a test runs any. The scene history and SurfWatertight outlive a single test, so both are
// cleared before and after each one; steps left behind could otherwise be undone in the next test.
class ShapingTest : public SurfaceTest {
  protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        RegisterExecCommand();
        InstallShapingCommands();
        RegisterWorldCvars();
        ClearSceneHistory();
        SurfWatertight = 0;
    }
    void TearDown() override {
        ClearSceneHistory();
        SurfWatertight = 0;
        SurfaceTest::TearDown();
    }

    static int Count() { return surfObjs != nullptr ? surfObjArrayCount : 0; }

    static std::vector<float> ArrayBits() {
        std::vector<float> bits;
        for (int i = 0; i < Count(); ++i) {
            const float* f = reinterpret_cast<const float*>(&surfObjs[i]);
            bits.insert(bits.end(), f, f + 12);  // position, velocity, force, colour
            bits.push_back(surfObjShapes[i].radius);
            bits.push_back(surfObjShapes[i].strength);
            bits.push_back(surfObjShapes[i].negative ? -1.0f : 1.0f);
        }
        return bits;
    }

    // One frame: motion, then the crawl.
    static void Frame() {
        // Motion comes first so that the crawl works from this frame's positions and bounds.
        StepSurfObjs();
        CrawlSurface();
    }

    TestFolder folder;
};

// Binary mode keeps line ends as they are, so two reads compare byte for byte. A file that cannot
// be opened gives an empty string.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PlacedObj {
    Vec3 position;
    SurfObjShape shape;
};

// Like PlaceSurfObjs, but each object gets its own shape and nothing checks that it lies inside
// the world. Shapes are set before the closing step, which brings bounds and worldBounds up to
// date. A failed ASSERT leaves only this helper; the calling test runs on.
void Place(const std::vector<PlacedObj>& objs) {
    SurfObjCount = static_cast<int32_t>(objs.size());
    ASSERT_EQ(CreateSurfObjs(), SurfObjCount);
    for (size_t i = 0; i < objs.size(); ++i) {
        surfObjs[i].position = objs[i].position;
        surfObjs[i].velocity = {0.0f, 0.0f, 0.0f};
        SetSurfObjShape(static_cast<int>(i), objs[i].shape);
    }
    StepSurfObjs();
}

// The field written out in double: sign * strength * (r^2 / d^2 - 1) inside
// each radius.
double ReferenceField(const std::vector<PlacedObj>& objs, const Vec3& p) {
    double sum = 0.0;
    for (const PlacedObj& o : objs) {
        const double dx = p.x - o.position.x, dy = p.y - o.position.y, dz = p.z - o.position.z;
        const double d2 = dx * dx + dy * dy + dz * dz;
        const double r2 = static_cast<double>(o.shape.radius) * o.shape.radius;
        if (d2 >= r2) continue;
        sum += (o.shape.negative ? -1.0 : 1.0) * o.shape.strength * (r2 / d2 - 1.0);
    }
    return sum;
}

TEST_F(ShapingTest, ShapedFieldIsThePlainSumOfItsTerms) {
    const std::vector<PlacedObj> objs = {
        {{0.0f, 0.0f, 0.0f}, {1.5f, 1.0f, false}},
        {{0.4f, 0.1f, 0.0f}, {0.5f, 3.0f, false}},
        {{-0.3f, 0.0f, 0.2f}, {0.8f, 2.0f, true}},
        {{0.0f, 0.5f, -0.2f}, kDefaultSurfObjShape},
    };
    const Vec3 points[] = {{0.1f, 0.1f, 0.1f},  {0.45f, 0.1f, 0.05f}, {-0.3f, 0.1f, 0.25f},
                           {1.2f, 0.0f, 0.0f},  {0.0f, 0.9f, 0.0f},   {-0.9f, -0.9f, 0.5f},
                           {0.3f, -0.4f, 0.6f}, {2.0f, 2.0f, 2.0f}};
    for (const int tree : {0, 1}) {
        SCOPED_TRACE(tree ? "through the SurfTree" : "summed directly");
        UseSurfTree = tree;
        Place(objs);
        ASSERT_TRUE(surfObjsShaped);
        GroupSurfObjs();
        // The objects overlap and so form one group; it is made current and its tree built, in
        // this order, before the field is sampled.
        ASSERT_EQ(surfGroupCount, 1);
        currentGroup = 0;
        BuildSurfTree();
        for (const Vec3& p : points) {
            Vec4 colour;
            const double expected = ReferenceField(objs, p);
            // The allowed error grows with the value, because terms get large near a centre: at
            // (0.45, 0.1, 0.05) the second object alone adds 3 * (0.25 / 0.005 - 1) = 147. Where
            // the field is 0, as at (2, 2, 2), 1e-5 remains.
            EXPECT_NEAR(SampleField(&p, &colour), expected, 1e-5 * (1.0 + std::fabs(expected)))
                << "at " << p.x << " " << p.y << " " << p.z;
        }
    }
}

TEST_F(ShapingTest, DefaultShapesSumAsPlainSurfObjs) {
    // A world shaped and shaped back is summed as it always was.
    ASSERT_EQ(CreateScene({10, 1.0f, 0.1f, 0, 1}, kStartUpRandState), 10);
    StepSurfObjs();
    const Vec3 p = {0.1f, -0.2f, 0.3f};
    Vec4 before, after;
    const float plain = SampleField(&p, &before);
    // One shaped object raises surfObjsShaped for the whole array; giving it back the default
    // shape lowers the flag, since no other object is shaped.
    SetSurfObjShape(2, {1.3f, 1.0f, true});
    EXPECT_TRUE(surfObjsShaped);
    SetSurfObjShape(2, kDefaultSurfObjShape);
    EXPECT_FALSE(surfObjsShaped);
    const float again = SampleField(&p, &after);
    // Comparing bytes is stricter than comparing floats, which takes 0 and -0 as equal.
    EXPECT_EQ(std::memcmp(&plain, &again, sizeof plain), 0);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

// A positive SurfObj without a surface counts as hidden. In the second case the negative field, 50
// * (2.25 / d^2 - 1), outweighs 0.25 / d^2 - 1 wherever the positive one reaches, so nothing is
// meshed and one is hidden. A negative SurfObj alone gives no mesh either, but is not counted.
TEST_F(ShapingTest, NegativeSurfObjsSeedNothingAndCarvedSeedsFindTheirSurface) {
    struct Case {
        const char* name;
        std::vector<PlacedObj> objs;
        bool surface;  // a mesh is built
        int hidden;    // SurfObjsHidden
    };
    // In the first case the negative SurfObj reaches only 0.3; beyond that the field is the
    // positive one's alone, so a surface remains.
    const Case cases[] = {
        {"centre carved out, shell left",
         {{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, false}}, {{0.0f, 0.0f, 0.0f}, {0.3f, 10.0f, true}}},
         true,
         0},
        {"carved away wholly",
         {{{0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, false}}, {{0.0f, 0.0f, 0.0f}, {1.5f, 50.0f, true}}},
         false,
         1},
        {"a negative SurfObj alone", {{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, true}}}, false, 0},
    };
    SurfStepSize = 0.05f;
    SurfWatertight = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearText();
        Place(c.objs);
        Frame();
        EXPECT_EQ(VtxCount > 0, c.surface);
        const Cvar* hidden = cvarFind("SurfObjsHidden");
        ASSERT_NE(hidden, nullptr);
        EXPECT_EQ(hidden->ValueText(), std::to_string(c.hidden));
        if (c.surface) {
            EXPECT_TRUE(InspectMesh().ClosedAndConsistent());
        }
        EXPECT_EQ(ConsoleText(), "");
    }
}

// Every case starts from the same three SurfObjs, with nothing selected. The selection takes part
// in undo: removing the selected SurfObj 1 and undoing selects it again. Removing SurfObj 0 while
// 2 is selected moves the selection to 1, the same object under its new number.
TEST_F(ShapingTest, EditSequencesLeaveTheStateTheyMust) {
    struct Case {
        const char* name;
        std::vector<const char*> lines;
        int count;              // SurfObjs left
        bool sameAsStart;       // the array bit for bit as before the lines
        int selected;           // SelectedSurfObj afterwards
        const char* message;    // printed somewhere, or ""
    };
    const Case cases[] = {
        {"add", {"addSurfObj 0.1 0.2 0.3"}, 4, false, 3, "Added SurfObj 3"},
        {"add, undo", {"addSurfObj 0.1 0.2 0.3", "undo"}, 3, true, -1, ""},
        {"add, undo, redo", {"addSurfObj 0.1 0.2 0.3", "undo", "redo"}, 4, false, 3, ""},
        {"remove the selected, undo", {"select 1", "removeSurfObj", "undo"}, 3, true, 1, ""},
        {"remove by number", {"select 2", "removeSurfObj 0"}, 2, false, 1, "Removed SurfObj 0"},
        {"radius, undo", {"surfObj 0 radius 2", "undo"}, 3, true, -1, ""},
        {"radius out of range", {"surfObj 0 radius 20"}, 3, true, -1, "the range is 0.05 to 10"},
        {"strength not a number", {"surfObj 0 strength nan"}, 3, true, -1, "refused"},
        {"sign 0", {"surfObj 1 sign 0"}, 3, true, -1, "refused"},
        {"re-roll, undo", {"SurfObjCount", "undo"}, 3, true, -1, ""},
        {"nothing to undo", {"undo"}, 3, true, -1, "nothing to undo"},
        {"no such SurfObj", {"select 3"}, 3, true, -1, "numbered 0 to 2"},
        {"two edits, two undos", {"surfObj 0 sign -1", "surfObj 2 colour 1 0 0", "undo", "undo"},
         3, true, -1, ""},
        {"undo after a new edit has no redo", {"surfObj 0 radius 2", "undo", "addSurfObj", "redo"},
         4, false, 3, "nothing to redo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, an undo could reach back into the edits of the case before.
        ClearSceneHistory();
        ClearSurfObjSelection();
        ASSERT_EQ(CreateScene({3, 1.0f, 0.1f, 1, 1}, kStartUpRandState), 3);
        StepSurfObjs();
        const std::vector<float> start = ArrayBits();
        ClearText();
        for (const char* line : c.lines) cmdExecLine(line);
        EXPECT_EQ(Count(), c.count);
        EXPECT_EQ(SurfObjCount, c.count);
        EXPECT_EQ(ArrayBits() == start, c.sameAsStart);
        EXPECT_EQ(SelectedSurfObj(), c.selected);
        // An empty message is found in any text, so those cases check nothing about what was
        // printed.
        EXPECT_NE(ConsoleText().find(c.message), std::string::npos) << ConsoleText();
    }
}

TEST_F(ShapingTest, HundredAddsReachTheLimitAndUndoAllTheWayBack) {
    SurfObjCount = 0;
    CreateSurfObjs();
    for (int i = 0; i < kMaxSurfObjs; ++i) {
        cmdExecLine(("addSurfObj 0 0 " + std::to_string(i * 0.01)).c_str());
    }
    EXPECT_EQ(Count(), kMaxSurfObjs);
    ClearText();
    cmdExecLine("addSurfObj");
    EXPECT_EQ(Count(), kMaxSurfObjs);
    EXPECT_NE(ConsoleText().find("100 SurfObjs already"), std::string::npos);
    // The refused add must leave no step: if it did, one undo would be spent on it and a hundred
    // undos would end at one SurfObj instead of none. The history also has to hold at least a
    // hundred steps.
    for (int i = 0; i < kMaxSurfObjs; ++i) cmdExecLine("undo");
    EXPECT_EQ(Count(), 0);
}

TEST_F(ShapingTest, SavedSceneReadsBackToTheSameSceneAndMesh) {
    SurfStepSize = 0.05f;
    SurfThreshold = 3.5f;
    ASSERT_EQ(CreateScene({6, 1.0f, 0.05f, 1, 1}, kStartUpRandState), 6);
    SetSurfObjShape(1, {1.4f, 2.0f, false});
    SetSurfObjShape(4, {0.7f, 3.0f, true});
    StepSurfObjs();
    const std::vector<float> saved = ArrayBits();
    const std::string path = folder.Path("shape.cfg");
    ASSERT_TRUE(SaveScene(path));
    CrawlSurface();
    const int vertices = VtxCount;
    // TriCount counts indices, three to a triangle.
    const int indices = TriCount;
    // The crawl after loading writes to the same mesh storage, so the vertices are copied out for
    // the comparison.
    const std::vector<SurfVertex> mesh(surfVertices, surfVertices + VtxCount);

    // Another world, and the file opened over it.
    ResetSurfaceSettings();
    ASSERT_EQ(CreateScene({4, 1.0f, 0.1f, 1, 1}, 99), 4);
    const std::vector<float> other = ArrayBits();
    ClearText();
    ASSERT_TRUE(LoadScene(path));
    EXPECT_EQ(ConsoleText().find("refused"), std::string::npos) << ConsoleText();
    EXPECT_EQ(ArrayBits(), saved);
    EXPECT_EQ(SurfStepSize, 0.05f);
    EXPECT_EQ(SurfThreshold, 3.5f);
    // Held where they were saved: the world's box from their bounds alone.
    SetMotionPaused(&WorldMotionPause(), true);
    StepWorldMotion();
    SetMotionPaused(&WorldMotionPause(), false);
    CrawlSurface();
    ASSERT_EQ(VtxCount, vertices);
    EXPECT_EQ(TriCount, indices);
    int moved = 0;
    for (int v = 0; v < VtxCount; ++v) {
        // Each vertex whose position differs in any bit adds 1, so a failure reports how many
        // moved.
        moved += std::memcmp(&surfVertices[v].position, &mesh[v].position, sizeof(Vec3)) != 0;
    }
    EXPECT_EQ(moved, 0);
    // The whole load is one step.
    cmdExecLine("undo");
    EXPECT_EQ(ArrayBits(), other);
    EXPECT_EQ(SurfStepSize, 0.1f);
}

TEST_F(ShapingTest, SaveThatCannotFinishLeavesTheOldFileWhole) {
    ASSERT_EQ(CreateScene({3, 1.0f, 0.1f, 1, 1}, kStartUpRandState), 3);
    const std::string path = folder.Path("kept.cfg");
    ASSERT_TRUE(SaveScene(path));
    const std::string before = ReadWhole(path);
    // The save's own temporary file cannot be made (a folder stands in its
    // place), as when a save dies before its file is complete.
    ASSERT_EQ(mkdir(TemporaryPathFor(path).c_str(), 0755), 0);
    // The added SurfObj makes the scene differ from the file, so a save that wrote over it would
    // show in the comparison.
    cmdExecLine("addSurfObj 0 0 0");
    ClearText();
    EXPECT_FALSE(SaveScene(path));
    EXPECT_NE(ConsoleText().find("saveScene: "), std::string::npos);
    EXPECT_EQ(ReadWhole(path), before);
    rmdir(TemporaryPathFor(path).c_str());
}

TEST_F(ShapingTest, MissingSceneFileChangesNothingAndLeavesNoStep) {
    ASSERT_EQ(CreateScene({3, 1.0f, 0.1f, 1, 1}, kStartUpRandState), 3);
    const std::vector<float> start = ArrayBits();
    EXPECT_FALSE(LoadScene(folder.Path("none.cfg")));
    EXPECT_EQ(ArrayBits(), start);
    // SetUp cleared the history, so a step here could only be the failed load's, and undoing it
    // would change nothing.
    EXPECT_EQ(SceneUndoCount(), 0);
}

TEST_F(ShapingTest, ExampleScenesLoadCleanlyAndMeshClosed) {
    // The scenes "help scenes" names.
    std::vector<std::string> names;
    const std::string listing = kExampleScenesText;
    // Each name runs from "scenes/" through ".cfg", the 4 taking in the extension. A scene added
    // to the help text is picked up here too, but the expected count of 3 has to change with it.
    for (size_t at = listing.find("scenes/"); at != std::string::npos;
         at = listing.find("scenes/", at + 1)) {
        names.push_back(listing.substr(at, listing.find(".cfg", at) + 4 - at));
    }
    ASSERT_EQ(names.size(), 3u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ClearText();
        ASSERT_TRUE(LoadScene(std::string(UZ_DATA_DIR) + "/" + name));
        const std::string text = ConsoleText();
        // The return value is not relied on alone; a line of the file that was turned down would
        // show by one of these words.
        for (const char* fault : {"refused", "unknown", "usage", "not a SurfObj"}) {
            EXPECT_EQ(text.find(fault), std::string::npos) << text;
        }
        EXPECT_EQ(SurfWatertight, 1);
        Frame();
        ASSERT_GT(VtxCount, 0);
        EXPECT_EQ(cvarFind("SurfObjsHidden")->ValueText(), "0");
        EXPECT_TRUE(InspectMesh().ClosedAndConsistent());
        // A reader that is not ours sees one mesh of as many triangles.
        const std::string path = folder.Path(name.substr(7) + ".obj");
        MeshWriteCounts counts;
        ASSERT_TRUE(WriteMesh(path, MeshFormat::Obj, {surfVertices, VtxCount, surfIndices, TriCount},
                              &counts, nullptr));
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(path, aiProcess_ValidateDataStructure);
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
        ASSERT_EQ(scene->mNumMeshes, 1u);
        EXPECT_EQ(static_cast<int>(scene->mMeshes[0]->mNumFaces), TriCount / 3);
    }
}

}  // namespace
