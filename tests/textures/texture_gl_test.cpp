// The Texture under a real GL context: what reaches GL, and what is left
// bound, enabled or deleted afterwards.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/gl_test_context.h"
#include "tests/harness/console_capture.h"
#include "tests/harness/image_bytes.h"
#include "tests/harness/test_folder.h"
#include "textures/gl_extensions.h"
#include "textures/texture.h"

namespace {

// 2 x 2, top row (9,8,7) (12,11,10), bottom row (3,2,1) (6,5,4) as R, G, B.
Bytes Bmp2x2() {
    // The file holds the bottom row first, blue before red, with 2 padding bytes to bring each
    // 6-byte row to 8.
    return Concat({BmpHeader(2, 2, 24), {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}});
}

// A square 24-bit TGA of side size, every pixel the given blue, green, red.
Bytes SquareTga(int size, uint8_t b, uint8_t g, uint8_t r) {
    Bytes pixels;
    // One colour throughout means row order does not matter, and TGA rows need no padding.
    for (int i = 0; i < size * size; ++i) pixels.insert(pixels.end(), {b, g, r});
    return Concat({TgaHeader(size, size, 24, 2), pixels});
}

// Asks about the texture now bound to the target, so tests call it while theirs is still bound. A
// failed query leaves -1, which no expected size matches.
GLint LevelParameter(GLenum target, int level, GLenum name) {
    GLint value = -1;
    glGetTexLevelParameteriv(target, level, name, &value);
    return value;
}

GLint Integer(GLenum name) {
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

// Gives each test a fresh context, console and folder, and checks for GL errors at the end. A
// Texture declared in a test body is destroyed before these members, while its context still
// exists.
class TextureGLTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!context.Create(64, 64)) GTEST_SKIP() << "no display for a GL context";
        // Clears errors left over from creating the context, so that the check in TearDown speaks
        // only of the test itself.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    // GL keeps an error until it is asked for, so a bad call anywhere in the test, inside Texture
    // or in the test's own queries, shows up here.
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

    ConsoleCapture capture;
    GLTestContext context;
    TestFolder folder;
};

// Follows a BMP through the reader into GL and reads it back. The texture must also be left bound
// and enabled.
TEST_F(TextureGLTest, BmpUploadsRgbTopRowFirst) {
    Texture t;
    ASSERT_TRUE(t.LoadFromFile(folder.Write("a.bmp", Bmp2x2()).c_str(), false, -1, false));
    EXPECT_NE(t.glName, 0u);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), GLint(t.glName));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 2);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT), 2);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE), 0);
    // Decoded rows are packed without padding: two RGB pixels take 6 bytes, and the default
    // alignment of 4 would make GL step 8 from row to row.
    EXPECT_EQ(Integer(GL_UNPACK_ALIGNMENT), 1);
    unsigned char back[12] = {};
    // The same holds for reading back: with an alignment of 4 the second row would start at byte 8
    // and end past the 12 bytes of back.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back);
    EXPECT_EQ(Bytes(back, back + 12), Bytes({9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(t.width, 2);
    EXPECT_EQ(t.components, 3);
}

// A 4 x 2 picture shrinks to 2 x 1 and then 1 x 1, a side of 1 staying at 1, so levels 1 and 2
// must have widths 2 and 1.
TEST_F(TextureGLTest, MipmappedTgaUploadsRgbaWithItsChain) {
    Texture t;
    Bytes pixels(4 * 2 * 4, 0x80);
    const std::string path = folder.Write("a.tga", Concat({TgaHeader(4, 2, 32, 2), pixels}));
    ASSERT_TRUE(t.LoadFromFile(path.c_str(), true, -1, false));
    EXPECT_EQ(t.components, 4);
    EXPECT_GT(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE), 0);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH), 2);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH), 1);
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
}

// One pixel is added on each side, 1 + 2 + 1 = 4. Texture reports the enlarged size, whereas
// LoadImage reports the size without the border.
TEST_F(TextureGLTest, BorderWithoutMipmapsEnlargesTheImage) {
    Texture t;
    ASSERT_TRUE(t.LoadFromFile(folder.Write("b.bmp", Bmp2x2()).c_str(), false, -1, true));
    EXPECT_EQ(t.width, 4);
    EXPECT_EQ(t.height, 4);
}

// Loads a good picture first, so that the failed load has something to drop: the old name must be
// deleted in GL and not merely forgotten.
TEST_F(TextureGLTest, UnreadableFileLeavesTheTextureEmpty) {
    Texture t;
    ASSERT_TRUE(t.LoadFromFile(folder.Write("a.bmp", Bmp2x2()).c_str(), false, -1, false));
    const GLuint old = t.glName;
    EXPECT_FALSE(t.LoadFromFile("picture.jpg", true, -1, false));
    EXPECT_EQ(t.glName, 0u);
    EXPECT_FALSE(glIsTexture(old));
    EXPECT_EQ(t.target, GLenum(GL_TEXTURE_2D));
}

TEST_F(TextureGLTest, ReleaseDeletesTheNameAndBindBindsZero) {
    Texture t;
    ASSERT_TRUE(t.LoadFromFile(folder.Write("a.bmp", Bmp2x2()).c_str(), false, -1, false));
    const GLuint name = t.glName;
    t.Release();
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(t.glName, 0u);
    // After Release the name is 0, so Bind must unbind whatever was bound rather than fail.
    t.Bind();
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), 0);
}

// Checks the cut at 63 characters on a load that succeeds; a failed one leaves the name empty. The
// 80 letters of the file name alone make the path long enough.
TEST_F(TextureGLTest, NameKeepsItsFirst63Characters) {
    Texture t;
    const std::string longName = std::string(96, 'n') + ".bmp";
    EXPECT_FALSE(t.LoadFromFile(longName.c_str(), false, -1, false));  // no such file
    EXPECT_EQ(std::string(t.name), "");  // an empty Texture after the failure
    ASSERT_TRUE(t.CreateEmpty(2, 2, GL_RGB, GL_UNSIGNED_BYTE));
    const std::string path = folder.Write(std::string(80, 'p') + ".bmp", Bmp2x2());
    ASSERT_TRUE(t.LoadFromFile(path.c_str(), false, -1, false));
    EXPECT_EQ(std::string(t.name), path.substr(0, 63));
}

// Adds six small face files and switches on the global cube map flag for the length of a test.
class CubeMapTest : public TextureGLTest {
  protected:
    void SetUp() override {
        TextureGLTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be tested for
        // here before going on without a context.
        if (IsSkipped()) return;
        saved = GLExtensions.textureCubeMap;
        GLExtensions.textureCubeMap = true;  // cube maps are core in every GL this runs on
        // Face i gets a red of i x 40, from 0 to 200, so every face can be told from the others
        // after the upload.
        for (int i = 0; i < 6; ++i) {
            faces[i] = folder.Write("face" + std::to_string(i) + ".tga",
                                    SquareTga(4, 0, 0, uint8_t(i * 40)));
        }
    }
    void TearDown() override {
        // The flag is shared by the whole program, so the old value goes back for the tests that
        // follow.
        GLExtensions.textureCubeMap = saved;
        TextureGLTest::TearDown();
    }
    // Fetches the pointers anew on each call, because assigning to a string in faces can
    // invalidate its old c_str(). Slots 0 to 5 are files and slot 6 is the name the texture takes.
    // The result stays valid only until faces changes.
    const char* const* Names() {
        for (int i = 0; i < 6; ++i) names[i] = faces[i].c_str();
        names[6] = "Sky Texture";
        return names;
    }

    bool saved = false;
    std::string faces[6];
    const char* names[7] = {};
};

// Passes false for mipmapped filtering and expects GL_LINEAR, while the smaller levels must be
// there all the same.
TEST_F(CubeMapTest, BuildsEveryFaceInOrderWithMipmaps) {
    Texture t;
    ASSERT_TRUE(t.CreateCubeMap(Names(), false, -1));
    EXPECT_EQ(t.target, GLenum(GL_TEXTURE_CUBE_MAP));
    EXPECT_EQ(std::string(t.name), "Sky Texture");
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_CUBE_MAP));
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_CUBE_MAP), GLint(t.glName));
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_LINEAR);
    for (int i = 0; i < 6; ++i) {
        // The six face targets have consecutive values in GL, starting at positive X, so the index
        // of a file selects its face.
        const GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X + GLenum(i);
        EXPECT_EQ(LevelParameter(face, 2, GL_TEXTURE_WIDTH), 1) << i;
        unsigned char back[4 * 4 * 3] = {};
        glGetTexImage(face, 0, GL_RGB, GL_UNSIGNED_BYTE, back);
        // The first byte read back is the red of the first pixel, which identifies the file.
        EXPECT_EQ(back[0], i * 40) << "face " << i << " holds file " << i;
    }
}

// Builds a complete cube map and then repeats the call with the fourth file missing. The old
// texture must go, and the half-built one must not stay bound.
TEST_F(CubeMapTest, FailedFaceLeavesNothingBoundOrEnabled) {
    Texture t;
    ASSERT_TRUE(t.CreateCubeMap(Names(), true, -1));
    const GLuint old = t.glName;
    faces[3] = folder.Path("missing.tga");
    EXPECT_FALSE(t.CreateCubeMap(Names(), true, -1));
    EXPECT_EQ(t.glName, 0u);
    EXPECT_EQ(t.target, GLenum(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsTexture(old));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_CUBE_MAP));
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_CUBE_MAP), 0);
    // Exactly one message, which names the missing face.
    EXPECT_EQ(capture.Text(), "Texture::LoadTGA(" + faces[3] + "): unable to open file\n");
}

TEST_F(CubeMapTest, RefusedWithoutTheExtensionOrWithANullName) {
    Texture t;
    GLExtensions.textureCubeMap = false;
    EXPECT_FALSE(t.CreateCubeMap(Names(), true, -1));
    GLExtensions.textureCubeMap = true;
    // Fills the array again so that only the last slot is null; the call below passes names
    // itself, since Names() would restore that slot.
    Names();
    names[6] = nullptr;
    EXPECT_FALSE(t.CreateCubeMap(names, true, -1));
    EXPECT_EQ(t.glName, 0u);
    EXPECT_EQ(capture.Text(), "");
}

// Covers the uploads that need no file: storage without content, pixels picked out of a larger
// buffer, and a patch over part of a texture.
TEST_F(TextureGLTest, CreateEmptyAndFromMemoryUploadWhatTheyAreGiven) {
    Texture t;
    ASSERT_TRUE(t.CreateEmpty(4, 2, GL_LUMINANCE, GL_UNSIGNED_BYTE));
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 4);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT), 2);
    // CreateEmpty sizes the GL texture but leaves the width member at 0.
    EXPECT_EQ(t.width, 0);

    // Every other RGBA pixel of rows 12 bytes apart: a 2 x 2 image.
    const unsigned char source[] = {1, 2,  3,  4,  0, 0, 0, 0, 5,  6,  7,  8,
                                    9, 10, 11, 12, 0, 0, 0, 0, 13, 14, 15, 16};
    // The last two arguments are the steps in bytes between pixels and between rows. Pixels start
    // at bytes 0 and 8, then at 12 + 0 and 12 + 8, which skips the zeros.
    ASSERT_TRUE(t.CreateFromMemory(2, 2, GL_RGBA, GL_UNSIGNED_BYTE, source, 8, 12));
    unsigned char back[16] = {};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back);
    EXPECT_EQ(Bytes(back, back + 16),
              Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH), 1);

    const unsigned char patch[] = {0xFF, 0xFF, 0xFF, 0xFF};
    // Replaces a 1 x 1 area at the first pixel, so byte 0 changes and byte 4, the red of the next
    // pixel, keeps its 5.
    t.SubImage(1, 1, GL_RGBA, GL_UNSIGNED_BYTE, patch);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back);
    EXPECT_EQ(back[0], 0xFF);
    EXPECT_EQ(back[4], 5);
}

TEST_F(TextureGLTest, WrapAndFilterApplyToTheTarget) {
    Texture t;
    ASSERT_TRUE(t.CreateEmpty(2, 2, GL_RGB, GL_UNSIGNED_BYTE));
    t.SetWrap(GL_CLAMP, GL_REPEAT);
    t.SetFilter(GL_NEAREST, GL_NEAREST);
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_CLAMP);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_NEAREST);
}

// Runs the builder directly on the bound texture, first with matching arguments and then with 3
// components against a four-component format.
TEST_F(TextureGLTest, OwnMipmapBuilder) {
    Texture t;
    ASSERT_TRUE(t.CreateEmpty(1, 1, GL_RGB, GL_UNSIGNED_BYTE));
    const unsigned char pixels[4 * 2 * 3] = {7};
    EXPECT_EQ(mBuild2DMipmaps(GL_TEXTURE_2D, 3, 4, 2, GL_RGB, GL_UNSIGNED_BYTE, pixels), 1);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 4);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH), 2);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH), 0);  // 1 x 0 is not built

    // The return value is 1 here as well, so the refusal shows only in the console text and in
    // level 0 keeping its width of 4.
    EXPECT_EQ(mBuild2DMipmaps(GL_TEXTURE_2D, 3, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE, pixels), 1);
    EXPECT_EQ(capture.Text(), "mBuild2DMipmaps - got a bad component number 3 with format 6408\n");
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 4);  // nothing uploaded
}

// Needs no context, as these are plain lookups. A format or type they do not handle gives 0.
TEST(TextureFormatsTest, ComponentsAndBits) {
    EXPECT_EQ(ComponentsOfFormat(GL_LUMINANCE), 1);
    EXPECT_EQ(ComponentsOfFormat(GL_LUMINANCE_ALPHA), 2);
    EXPECT_EQ(ComponentsOfFormat(GL_RGB), 3);
    EXPECT_EQ(ComponentsOfFormat(GL_RGBA), 4);
    EXPECT_EQ(ComponentsOfFormat(GL_DEPTH_COMPONENT), 0);
    EXPECT_EQ(BitsOfType(GL_UNSIGNED_SHORT), 16);
    EXPECT_EQ(BitsOfType(GL_FLOAT), 32);
    EXPECT_EQ(BitsOfType(GL_BITMAP), 1);
    EXPECT_EQ(BitsOfType(GL_DOUBLE), 0);
}

}  // namespace
