/*
 * Checks how OpenGL extensions are detected and their entry points loaded, without needing a
 * driver. FakeDriver answers from a fixed extension string and can withhold chosen entry points,
 * and LoadGLExtensionsFrom fills a GLExtensionRecord from it. The tests compare the flags and
 * pointers in the record, the names asked for and the text printed to the console. The last test
 * goes through the process-wide loader instead, with no display opened.
 */
#include "textures/gl_extensions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/opengl_handler.h"

namespace {

// A match need not be a whole name: GL_EXT_texture counts as offered when only GL_EXT_texture3D
// is. Code that asks for a name that begins a longer one has to reckon with this.
TEST(ExtensionStringHas, IsAPlainSubstringTest) {
    const char* offered = "GL_ARB_multitexture GL_EXT_texture3D GL_NV_fog_distance";
    struct Case {
        const char* extensions;
        const char* name;
        bool expected;
    };
    const Case cases[] = {
        {offered, "GL_ARB_multitexture", true},
        {offered, "GL_NV_fog_distance", true},  // the last one
        {offered, "GL_EXT_texture", true},      // beginning of a longer name
        {offered, "texture3D GL_NV", true},     // across a separator
        {offered, "GL_EXT_texture_cube_map", false},
        {offered, "", true},
        {"", "GL_ARB_multitexture", false},
        {nullptr, "GL_ARB_multitexture", false},
        {"GL_A", "GL_ARB", false},  // name longer than what is left
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpenGLHandler::ExtensionStringHas(c.extensions, c.name), c.expected) << c.name;
    }
}

// A driver with a given extension string and a given set of entry points.
// Each entry point answers with a distinct non-null address.
class FakeDriver : public GLExtensionSource {
  public:
    FakeDriver(std::string extensionString, std::set<std::string> missingProcs)
        : extensions(std::move(extensionString)), missing(std::move(missingProcs)) {}

    bool HasExtension(const char* name) override {
        return OpenGLHandler::ExtensionStringHas(extensions.c_str(), name);
    }
    void* GetProcAddress(const char* name) override {
        // Noted before the check for missing names, so a withheld entry point also appears in
        // asked.
        asked.push_back(name);
        if (missing.count(name) != 0) return nullptr;
        // The first request gets addresses[1], the 64th gets addresses[0], and the 65th would
        // repeat addresses[1], so the addresses are distinct for up to 64 requests. They point at
        // plain bytes and must only be compared, not called.
        return &addresses[asked.size() % kAddressCount];
    }

    std::vector<std::string> asked;

  private:
    static constexpr int kAddressCount = 64;
    std::string extensions;
    std::set<std::string> missing;
    char addresses[kAddressCount] = {};
};

class ExtensionLoaderTest : public ::testing::Test {
  protected:
    // The loader prints through the global console pointer. It has to be reset in TearDown,
    // because printed is destroyed with the fixture.
    void SetUp() override { console = &printed; }
    void TearDown() override { console = nullptr; }
    std::string Printed() const { return printed.text; }

    Console printed;
    GLExtensionRecord record;
};

TEST_F(ExtensionLoaderTest, EverythingOfferedIsFoundAndPrintedInOrder) {
    FakeDriver driver(
        "GL_ARB_texture_cube_map GL_ARB_multitexture GL_EXT_draw_range_elements "
        "GL_EXT_point_parameters GL_ARB_texture_env_combine GL_EXT_separate_specular_color "
        "GL_EXT_compiled_vertex_array GL_EXT_fog_coord GL_NV_texgen_reflection "
        "GL_NV_light_max_exponent GL_NV_texgen_emboss GL_NV_vertex_array_range",
        {});
    LoadGLExtensionsFrom(driver, record);
    const char* expected =
        "found GL extension GL_ARB_texture_cube_map\n"
        "found GL extension GL_ARB_multitexture\n"
        "found GL extension GL_EXT_draw_range_elements\n"
        "found GL extension GL_EXT_point_parameters\n"
        "found GL extension GL_ARB_texture_env_combine\n"
        "found GL extension GL_EXT_separate_specular_color\n"
        "found GL extension GL_EXT_compiled_vertex_array\n"
        "found GL extension GL_EXT_fog_coord\n"
        "found GL extension GL_NV_texgen_reflection\n"
        "found GL extension GL_NV_light_max_exponent\n"
        "found GL extension GL_NV_texgen_emboss\n"
        "found GL extension GL_NV_vertex_array_range\n";
    // Compared as one string, so the order of the lines is checked as well as the absence of any
    // other output.
    EXPECT_EQ(Printed(), expected);
    EXPECT_TRUE(record.textureCubeMap && record.multitexture && record.drawRangeElements &&
                record.pointParameters && record.textureEnvCombine &&
                record.separateSpecularColor && record.compiledVertexArray && record.fogCoord &&
                record.texgenReflection && record.lightMaxExponent && record.texgenEmboss &&
                record.vertexArrayRange);
    EXPECT_NE(record.glDrawRangeElements, nullptr);
    // Index 6 because the six multitexture entry points are asked for first; the cube map before
    // them needs none.
    EXPECT_EQ(driver.asked[6], "glDrawRangeElements");  // the core name, no suffix
    // The exact total also catches a name asked for twice or without need. It has to change when
    // an entry point is added to the loader.
    EXPECT_EQ(driver.asked.size(), 20u);
}

TEST_F(ExtensionLoaderTest, OnlyTheExtCubeMapIsReportedUnderTheArbName) {
    // Either cube map name sets the same flag, and the printed line shows the ARB name even though
    // the driver offers only the EXT one.
    FakeDriver driver("GL_EXT_texture_cube_map", {});
    LoadGLExtensionsFrom(driver, record);
    EXPECT_TRUE(record.textureCubeMap);
    EXPECT_EQ(Printed(), "found GL extension GL_ARB_texture_cube_map\n");
}

TEST_F(ExtensionLoaderTest, AMissingRequiredEntryPointLeavesTheFlagButKeepsTheOthers) {
    // One required and one optional entry point are withheld together; the second half of the test
    // separates their effects.
    FakeDriver driver("GL_ARB_multitexture GL_EXT_fog_coord",
                      {"glClientActiveTextureARB", "glMultiTexCoord3fARB"});
    LoadGLExtensionsFrom(driver, record);
    EXPECT_FALSE(record.multitexture);
    EXPECT_EQ(record.glClientActiveTextureARB, nullptr);
    // Pointers that were found are kept although the extension is refused, so a non-null pointer
    // does not mean it may be used. The flag is what decides.
    EXPECT_NE(record.glMultiTexCoord2fARB, nullptr);
    EXPECT_NE(record.glMultiTexCoord2fvARB, nullptr);
    EXPECT_NE(record.glMultiTexCoord3fvARB, nullptr);
    EXPECT_NE(record.glActiveTextureARB, nullptr);
    // A refused extension prints no line, and it does not stop the ones after it from loading.
    EXPECT_EQ(Printed(), "found GL extension GL_EXT_fog_coord\n");

    // The 3f forms are not required.
    GLExtensionRecord second;
    // Both 3f forms are withheld and the flag is still set, so the failure above came from
    // glClientActiveTextureARB alone.
    FakeDriver without3f("GL_ARB_multitexture", {"glMultiTexCoord3fARB", "glMultiTexCoord3fvARB"});
    LoadGLExtensionsFrom(without3f, second);
    EXPECT_TRUE(second.multitexture);
}

TEST_F(ExtensionLoaderTest, NoExtensionsPrintNothingAndAskForNothing) {
    FakeDriver driver("", {});
    LoadGLExtensionsFrom(driver, record);
    EXPECT_EQ(Printed(), "");
    // Entry points are looked up only for extensions the driver offers, so with none offered there
    // is no request at all.
    EXPECT_TRUE(driver.asked.empty());
    EXPECT_FALSE(record.textureCubeMap || record.multitexture || record.fogCoord);
}

TEST_F(ExtensionLoaderTest, WithoutADisplayTheProcessWideLoaderDoesNothing) {
    // No Display has been opened in this test, so there is no context to ask. The call must return
    // quietly and leave the global record unset.
    LoadGLExtensions();
    EXPECT_FALSE(GLExtensions.textureCubeMap);
    const char* names[] = {"glActiveTextureARB"};
    void* out[1] = {nullptr};
    EXPECT_FALSE(LoadExtensionProcs("GL_ARB_multitexture", names, 1, out));
    EXPECT_EQ(Printed(), "");
}

}  // namespace
