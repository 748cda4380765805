// The world drawn into a real GL context and read back.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "console/command.h"
#include "math/math3d.h"
#include "platform/gl_test_context.h"
#include "surface/objects/surf_obj.h"
#include "surface/objects/surface_settings.h"
#include "surface/world/sky_command.h"
#include "surface/world/world.h"
#include "surface/world/world_textures.h"
#include "tests/harness/console_capture.h"
#include "tests/harness/test_folder.h"
#include "textures/gl_extensions.h"

namespace {

constexpr int kSize = 128;  // the test window is kSize x kSize pixels

// Radius of the surface around a lone SurfObj: 1 / r^2 - 1 = 4.
const float kLoneRadius = 1.0f / std::sqrt(5.0f);

// The extension test of the current context, without entry points.
class ContextExtensions : public GLExtensionSource {
  public:
    bool HasExtension(const char* name) override {
        const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        return all && std::strstr(all, name);
    }
    void* GetProcAddress(const char*) override { return nullptr; }
};

struct Rgb {
    int r, g, b;
};

// A world set up in a hidden window, seen by a camera at (-2, 0, 0) looking
// along +X with a 90 degree field of view, and SurfObjs that stay where the
// test puts them.
class WorldGLTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!context.Create(kSize, kSize)) GTEST_SKIP() << "no display for a GL context";
        MathInit();
        ResetSurfaceSettings();
        GLExtensions = GLExtensionRecord();
        ContextExtensions source;
        LoadGLExtensionsFrom(source, GLExtensions);
        camera = &cam;
        cam.zNear = 0.01f;
        cam.zFar = 100.0f;
        Vec3Set(&cam.position, -2.0f, 0.0f, 0.0f);
        WorldSetUp();
        VelScalar = 0.0f;
        WorldSize = 10.0f;  // no wall moves the SurfObjs the tests place
        UseColor = 0;
        Vec4Set(&SurfColor, 1, 1, 1, 1);
        UseLighting = 0;
        UseTexture = 0;
    }
    void TearDown() override {
        WorldShutdown();
        camera = nullptr;
    }

    // Replaces the SurfObjs by motionless ones at the given centres.
    void PlaceSurfObjs(const std::vector<Vec3>& centres) {
        SurfObjCount = static_cast<int32_t>(centres.size());
        CreateSurfObjs();
        ASSERT_EQ(surfObjArrayCount, SurfObjCount);
        for (int i = 0; i < surfObjArrayCount; ++i) {
            surfObjs[i].position = centres[i];
            Vec3Set(&surfObjs[i].velocity, 0, 0, 0);
        }
    }

    // One frame as the application draws it: camera matrices, then the world.
    void DrawFrame() {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        cam.UpdateView();
        cam.Apply(kApplyAll);
        WorldFrame();
        glFinish();
        pixels.assign(kSize * kSize * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    }

    // The pixel at column x and row y (row 0 at the bottom).
    Rgb Pixel(int x, int y) const {
        const unsigned char* p = &pixels[(y * kSize + x) * 3];
        return Rgb{p[0], p[1], p[2]};
    }
    bool Lit(int x, int y) const {
        Rgb c = Pixel(x, y);
        return c.r + c.g + c.b > 0;
    }

    // Window position of a world point for the camera (identity
    // orientation, half extents 1): local Y (left) grows to the left of the
    // picture and local Z upward.
    void Project(const Vec3& p, float* x, float* y) const {
        float d = p.x - cam.position.x;
        *x = (1.0f - (p.y - cam.position.y) / d) * 0.5f * kSize;
        *y = (1.0f + (p.z - cam.position.z) / d) * 0.5f * kSize;
    }

    GLTestContext context;
    ConsoleCapture text;
    Camera cam;
    std::vector<unsigned char> pixels;
};

TEST_F(WorldGLTest, LoneSurfObjIsDrawnWhereTheProjectionPutsIt) {
    const Vec3 centre{0.0f, 0.5f, 0.25f};  // left of and above the view axis
    PlaceSurfObjs({centre});
    DrawFrame();
    ASSERT_GT(TriCount, 0);

    int minX = kSize, maxX = -1, minY = kSize, maxY = -1;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (!Lit(x, y)) continue;
            if (x < minX) minX = x;
            if (x > maxX) maxX = x;
            if (y < minY) minY = y;
            if (y > maxY) maxY = y;
        }
    }
    ASSERT_GE(maxX, 0) << "nothing drawn";

    // The surface is a lattice approximation of a sphere: allow one cube's
    // worth of error on the picture (0.1 at distance 2 is about 3 pixels).
    float cx, cy;
    Project(centre, &cx, &cy);
    const float radius = kLoneRadius / 2.0f * 0.5f * kSize;
    const float slack = 4.0f;
    EXPECT_NEAR(0.5f * (minX + maxX), cx, slack);
    EXPECT_NEAR(0.5f * (minY + maxY), cy, slack);
    EXPECT_NEAR(0.5f * (maxX - minX), radius, slack);
    EXPECT_NEAR(0.5f * (maxY - minY), radius, slack);
    EXPECT_TRUE(Lit(static_cast<int>(cx), static_cast<int>(cy)));
    EXPECT_FALSE(Lit(kSize - 1 - static_cast<int>(cx), static_cast<int>(cy)));  // mirror image
}

TEST_F(WorldGLTest, AdditiveBlendingBrightensWhereSurfacesOverlap) {
    // Looking along +Y at a far SurfObj partly hidden by a near one, apart
    // enough for separate surfaces.
    QuatFromAxisAngle(0, 0, 1, 90, &cam.orientation);
    Vec3Set(&cam.position, 0.0f, -2.0f, 0.0f);
    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}, {-0.25f, 1.5f, 0.0f}});
    Vec4Set(&SurfColor, 1, 1, 1, 0.2f);
    // Picture columns: the far centre lies 0.25 / 3.5 of the half window to
    // the left, a point of the near surface only at 0.15 to the right.
    const int row = kSize / 2;
    const int overlapX = static_cast<int>((1.0f - 0.25f / 3.5f) * 0.5f * kSize);
    const int singleX = static_cast<int>(1.15f * 0.5f * kSize);

    UseBlend = 1;
    DrawFrame();
    Rgb overlap = Pixel(overlapX, row);
    Rgb single = Pixel(singleX, row);
    EXPECT_GT(single.r, 0);
    EXPECT_GT(overlap.r, single.r + 40);  // two more layers at 0.2 each
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    UseBlend = 0;
    DrawFrame();
    EXPECT_EQ(Pixel(overlapX, row).r, 255);
    EXPECT_EQ(Pixel(singleX, row).r, 255);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(WorldGLTest, EveryTextureModeDrawsAndRestoresTheState) {
    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}});
    UseLighting = 1;
    for (int mode : {3, 1, 0, 2, 1}) {
        SCOPED_TRACE(mode);
        UseTexture = mode;
        DrawFrame();
        EXPECT_TRUE(Lit(kSize / 2, kSize / 2));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_R));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_CUBE_MAP));
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        GLfloat m[16];
        glGetFloatv(GL_TEXTURE_MATRIX, m);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(WorldGLTest, LightingFollowsTheDirectionOfLightPos) {
    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}});
    UseLighting = 1;
    DrawFrame();  // light from -X, the camera's side: the facing disc is lit
    Rgb front = Pixel(kSize / 2, kSize / 2);
    Vec3Set(&LightPos, 50.0f, 0.0f, 0.0f);  // from behind the surface
    DrawFrame();
    Rgb back = Pixel(kSize / 2, kSize / 2);
    EXPECT_GT(front.r, 200);
    EXPECT_LT(back.r, 30);
}

// A 4 x 4 uncompressed 24-bit TGA of one colour.
Bytes SolidTga(Rgb c) {
    Bytes tga = TgaHeader(4, 4, 24, 2);
    for (int i = 0; i < 16; ++i) {
        tga.insert(tga.end(), {static_cast<uint8_t>(c.b), static_cast<uint8_t>(c.g),
                               static_cast<uint8_t>(c.r)});
    }
    return tga;
}

// A named sky whose six faces have six different colours, in a folder of its
// own.
class SkyGLTest : public WorldGLTest {
  protected:
    void SetUp() override {
        WorldGLTest::SetUp();
        if (IsSkipped()) return;
        if (!GLExtensions.textureCubeMap) GTEST_SKIP() << "no cube-map extension";
        const char* endings[6] = {"ft", "bk", "dn", "up", "rt", "lf"};
        std::string face;
        for (int i = 0; i < 6; ++i) {
            face = files.Write(std::string("test") + endings[i] + ".tga", SolidTga(kFace[i]));
        }
        const std::string folder = std::filesystem::path(face).parent_path().string();
        ASSERT_TRUE(SetSkyPrefix((folder + "/").c_str()));
    }
    void TearDown() override {
        SetSkyPrefix(kDefaultSkyPrefix);
        WorldGLTest::TearDown();
    }

    // Index of the face whose colour `c` is, or -1.
    int FaceOf(Rgb c) const {
        for (int i = 0; i < 6; ++i) {
            if (std::abs(c.r - kFace[i].r) < 8 && std::abs(c.g - kFace[i].g) < 8 &&
                std::abs(c.b - kFace[i].b) < 8) {
                return i;
            }
        }
        return -1;
    }

    // Colours of the faces +X, -X, +Y, -Y, +Z, -Z.
    const Rgb kFace[6] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                          {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
    TestFolder files;  // the sky's face files, removed when the test ends
};

enum Face { kPlusX, kMinusX, kPlusY, kMinusY, kPlusZ, kMinusZ };

TEST_F(SkyGLTest, NormalModeShowsTheFaceTheWorldNormalPointsTo) {
    const std::string printed = text.Run("SkyTex test");
    ASSERT_EQ(printed, "") << printed;
    ASSERT_NE(skyTexture.glName, 0u);

    PlaceSurfObjs({{0.0f, 0.0f, 0.0f}});
    UseTexture = 2;
    // Seen from 5 away through a narrow window (half extents 0.2) the disc
    // spans about 0.45 of the half window and its normals are close to
    // those of a sphere seen from infinitely far: at 0.85 of its radius
    // they point mostly sideways.
    cam.halfWidth = 0.2f;
    cam.halfHeight = 0.2f;
    Vec3Set(&cam.position, -5.0f, 0.0f, 0.0f);
    const int c = kSize / 2;
    const int off = static_cast<int>(0.85f * 0.45f * 0.5f * kSize);

    DrawFrame();
    EXPECT_EQ(FaceOf(Pixel(c, c)), kMinusX);       // facing the camera
    EXPECT_EQ(FaceOf(Pixel(c, c + off)), kPlusZ);  // top of the disc
    EXPECT_EQ(FaceOf(Pixel(c - off, c)), kPlusY);  // its left: world +Y
    EXPECT_EQ(FaceOf(Pixel(c, c - off)), kMinusZ);

    // Turned to look along +Y from the -Y side, the same sky stays put.
    QuatFromAxisAngle(0, 0, 1, 90, &cam.orientation);
    Vec3Set(&cam.position, 0.0f, -5.0f, 0.0f);
    DrawFrame();
    EXPECT_EQ(FaceOf(Pixel(c, c)), kMinusY);
    EXPECT_EQ(FaceOf(Pixel(c, c + off)), kPlusZ);
    EXPECT_EQ(FaceOf(Pixel(c - off, c)), kMinusX);  // left is now world -X

    // Turning in place leaves the colour at a surface point alone: the
    // camera rolled half a turn sees the top of the disc at the bottom.
    Quat roll;
    QuatFromAxisAngle(1, 0, 0, 180, &roll);
    QuatMul(&cam.orientation, &roll, &cam.orientation);
    DrawFrame();
    EXPECT_EQ(FaceOf(Pixel(c, c - off)), kPlusZ);
}

TEST_F(SkyGLTest, MissingFaceLeavesNoSky) {
    cmdExecLine("SkyTex test");
    ASSERT_NE(skyTexture.glName, 0u);
    std::filesystem::remove(files.Path("testup.tga"));
    std::string printed = text.Run("SkyTex test");
    EXPECT_NE(printed.find("testup.tga"), std::string::npos) << printed;
    EXPECT_NE(printed.find("unable to create sky cubemap\n"), std::string::npos);
    EXPECT_EQ(skyTexture.glName, 0u);
}

}  // namespace
