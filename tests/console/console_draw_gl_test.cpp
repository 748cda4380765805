// The console drawn into a real GL context and read back: where its rows
// land, the opening animation, idle visibility, the font commands, and that
// the overlay neither depends on nor disturbs the scene's GL state.

#include <algorithm>
#include <filesystem>

#include "tests/console/ui_gl_support.h"
#include "tests/harness/test_folder.h"

namespace {

// `n` printable characters, cycling through '!' to '~'.
std::string Printables(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('!' + i % 94);
    return s;
}

// The box around every pixel that is not black, top-down pixel rows.
struct PixelBounds {
    bool any = false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
};

PixelBounds DrawnBounds() {
    std::vector<unsigned char> frame(kWindowWidth * kWindowHeight * 4);
    glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    PixelBounds b;
    for (int y = 0; y < kWindowHeight; ++y) {
        for (int x = 0; x < kWindowWidth; ++x) {
            const unsigned char* p = &frame[(y * kWindowWidth + x) * 4];
            if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
            const int top = kWindowHeight - 1 - y;
            if (!b.any) {
                b = {true, x, x, top, top};
                continue;
            }
            b.minX = std::min(b.minX, x);
            b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, top);
            b.maxY = std::max(b.maxY, top);
        }
    }
    return b;
}

// Draws one frame of the console over a black window.
void DrawOverBlack() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    console->Draw();
    glFinish();
}

TEST_F(ConsoleGlTest, LongLineWrapsUpwardAbovePrompt) {
    UseCodedFont();
    const std::string line = Printables(200);
    SetText(line);
    console->open = true;
    std::strcpy(console->lines[0], "say hi");
    DrawOverBlack();
    EXPECT_EQ(RowText(49), Padded("]say hi"));
    EXPECT_EQ(RowText(48), line.substr(120, 80));
    EXPECT_EQ(RowText(47), line.substr(40, 80));
    EXPECT_EQ(RowText(46), Padded(line.substr(0, 40)));
    EXPECT_EQ(RowText(45), Padded(""));
}

TEST_F(ConsoleGlTest, LineBreaksAreNeverDrawnAndMakeNoBlankRows) {
    UseCodedFont();
    SetText("a\n\nb\n");
    console->open = true;
    DrawOverBlack();
    EXPECT_EQ(RowText(48), Padded(""));
    EXPECT_EQ(RowText(47), Padded("b"));
    EXPECT_EQ(RowText(46), Padded("a"));
    EXPECT_EQ(RowText(45), Padded(""));
}

TEST_F(ConsoleGlTest, ClosedConsoleShowsIdleRowsOrNothing) {
    UseCodedFont();
    SetText("l1\nl2\nl3\nl4\nl5");
    std::strcpy(console->lines[0], "x");
    DrawOverBlack();
    EXPECT_EQ(RowText(0), Padded("l2"));
    EXPECT_EQ(RowText(3), Padded("l5"));
    EXPECT_EQ(RowText(4), Padded("]x"));
    EXPECT_EQ(RowText(5), Padded(""));
    EXPECT_EQ(RowText(49), Padded(""));

    cmdExecLine("Console Idlevis 0");
    DrawOverBlack();
    EXPECT_FALSE(DrawnBounds().any) << "a hidden console drew something";
}

TEST_F(ConsoleGlTest, OpeningRevealsRowsFromTheRight) {
    UseCodedFont();
    const std::string line = Printables(80);
    SetText(line);
    console->Toggle();  // opens at time 0
    ASSERT_TRUE(console->open);

    SetClock(0.25);
    DrawOverBlack();
    EXPECT_FLOAT_EQ(console->dropFraction, 0.5f);
    // Columns left of the middle collapse to x = 0; the last of them is
    // stretched across the whole left half.
    // (The outermost cells of the stretched quad sample its font cell's edge,
    // where filtering blends in the neighbours; they are not compared.)
    const std::string revealed = RowText(48);
    EXPECT_EQ(revealed.substr(1, 38), std::string(38, line[39]));
    EXPECT_EQ(revealed.substr(40), line.substr(40));

    for (double t : {0.5, 10.0}) {
        SetClock(t);
        DrawOverBlack();
        EXPECT_FLOAT_EQ(console->dropFraction, 1.0f) << t;
        EXPECT_EQ(RowText(48), line) << t;
    }
}

TEST_F(ConsoleGlTest, OtherDropTypesTransformTheWholeConsole) {
    UseCodedFont();
    const std::string line = Printables(80);
    SetText(line);
    console->open = true;

    // Type 2 unrolls a strip one fifth of the width downward, then widens it.
    console->dropType = 2;
    console->dropStart = 0.0;
    struct {
        double time;
        int maxX;  // right edge of what is drawn, in pixels
        int maxY;  // bottom edge, in pixels from the top
    } stages[] = {{0.125, 128, 250}, {0.375, 384, 500}};
    for (const auto& stage : stages) {
        SetClock(stage.time);
        DrawOverBlack();
        const PixelBounds drawn = DrawnBounds();
        ASSERT_TRUE(drawn.any) << stage.time;
        EXPECT_NEAR(drawn.maxX + 1, stage.maxX, 2) << stage.time;
        EXPECT_NEAR(drawn.maxY + 1, stage.maxY, 2) << stage.time;
        EXPECT_NEAR(drawn.minY, stage.maxY - 2 * stage.maxY / 50, 2) << stage.time;  // two rows
    }

    // Type 1 and unknown types are the plain layout once the animation is over.
    for (int type : {1, 0, 7, -2}) {
        console->dropType = type;
        SetClock(1.0);
        DrawOverBlack();
        EXPECT_EQ(RowText(48), line) << type;
        EXPECT_EQ(RowText(49), Padded("]")) << type;
    }
}

TEST_F(ConsoleGlTest, GridWithoutCellsDrawsNothing) {
    UseCodedFont();
    SetText("some text\nmore");
    console->open = true;
    const struct { int width, height; } grids[] = {{0, 50}, {80, 0}, {-3, 50}, {80, -1}};
    for (const auto& grid : grids) {
        console->width = grid.width;
        console->height = grid.height;
        DrawOverBlack();
        EXPECT_FALSE(DrawnBounds().any) << grid.width << "x" << grid.height;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(ConsoleGlTest, DrawsOverHostileSceneStateAndRestoresIt) {
    UseCodedFont();
    SetText("ok");
    console->open = true;

    // A scene that left depth testing on against a near depth, lighting,
    // front culling, line mode, sphere-mapped texgen, a clip plane and its own
    // matrices.
    glClearDepth(0.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT_AND_BACK);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    const GLdouble plane[4] = {1, 0, 0, -1e6};
    glClipPlane(GL_CLIP_PLANE0, plane);
    glEnable(GL_CLIP_PLANE0);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    GLfloat projectionBefore[16], modelviewBefore[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projectionBefore);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelviewBefore);

    // Drawn directly, then painted into a picture, then from the kept one.
    for (int frame = 1; frame <= 3; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT);
        console->Draw();
        glFinish();
        EXPECT_EQ(RowText(48), Padded("ok")) << frame;
        EXPECT_EQ(RowText(49), Padded("]")) << frame;
    }

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE0));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint polygonMode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], GL_LINE);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 0.3f);
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
    GLfloat projectionAfter[16], modelviewAfter[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelviewAfter);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(projectionAfter[i], projectionBefore[i]) << i;
        EXPECT_FLOAT_EQ(modelviewAfter[i], modelviewBefore[i]) << i;
    }
    GLint depth = -1;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A 24-bit BMP of one colour, `size` pixels square.
Bytes SolidBmp(int size, unsigned char r, unsigned char g, unsigned char b) {
    const int rowBytes = (size * 3 + 3) / 4 * 4;
    Bytes pixels(static_cast<size_t>(rowBytes * size), 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            unsigned char* p = &pixels[static_cast<size_t>(y * rowBytes + x * 3)];
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    }
    return Concat({BmpHeader(size, size, 24), pixels});
}

TEST_F(ConsoleGlTest, ConsoleFontLoadsTheNamedImage) {
    const TestFolder folder;
    const std::string path = folder.Write("font.bmp", SolidBmp(128, 0, 200, 0));
    console->open = true;

    cmdExecLine(("ConsoleFont " + path).c_str());
    EXPECT_EQ(TakeText(), "");
    SetText("A");
    DrawOverBlack();
    unsigned char rgb[3];
    CellColour(0, 48, rgb);
    EXPECT_NEAR(rgb[0], 0, 3);
    EXPECT_NEAR(rgb[1], 150, 3);  // three quarters of 200 over black

    // An unreadable file keeps the font in use, so its message stays legible.
    cmdExecLine("ConsoleFont no_such_font.bmp");
    EXPECT_NE(TakeText().find("ConsoleFont: keeping the current font\n"), std::string::npos);
    SetText("A");
    DrawOverBlack();
    CellColour(0, 48, rgb);
    EXPECT_NEAR(rgb[0], 0, 3);
    EXPECT_NEAR(rgb[1], 150, 3);

    cmdExecLine("ConsoleFont");  // no file word: nothing happens
    EXPECT_NE(console->font, nullptr);
}

// Fonts replaced twice between two frames: the second new font may take the
// first one's freed address and GL name, and must still show.
TEST_F(ConsoleGlTest, FontReplacedTwiceBetweenFramesShows) {
    const TestFolder folder;
    const std::string green = folder.Write("green.bmp", SolidBmp(128, 0, 200, 0));
    const std::string red = folder.Write("red.bmp", SolidBmp(128, 200, 0, 0));
    const std::string blue = folder.Write("blue.bmp", SolidBmp(128, 0, 0, 200));
    console->open = true;
    SetText("A");
    cmdExecLine(("ConsoleFont " + green).c_str());
    DrawOverBlack();
    DrawOverBlack();
    unsigned char rgb[3];
    CellColour(0, 48, rgb);
    EXPECT_NEAR(rgb[1], 150, 3);

    cmdExecLine(("ConsoleFont " + red).c_str());
    cmdExecLine(("ConsoleFont " + blue).c_str());
    DrawOverBlack();
    CellColour(0, 48, rgb);
    EXPECT_NEAR(rgb[0], 0, 3);
    EXPECT_NEAR(rgb[1], 0, 3);
    EXPECT_NEAR(rgb[2], 150, 3);
}

TEST_F(ConsoleGlTest, InitSetsDefaultsAndLoadsTheDefaultFont) {
    EXPECT_EQ(console->width, 80);
    EXPECT_EQ(console->height, 50);
    EXPECT_EQ(console->dropType, 3);
    EXPECT_DOUBLE_EQ(console->dropTime, 0.5);
    EXPECT_EQ(console->idleDrop, 4);
    EXPECT_TRUE(console->idleVisible);
    EXPECT_FALSE(console->open);
    ASSERT_NE(console->font, nullptr);

    const std::filesystem::path data = UZ_TEST_DATA_DIR;
    if (!std::filesystem::exists(data / "ConsoleData" / "Font.bmp")) {
        GTEST_SKIP() << "data/ConsoleData/Font.bmp not there yet";
    }
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(data);
    const bool ok = console->Init(80, 50);
    std::filesystem::current_path(before);
    ASSERT_TRUE(ok);
    EXPECT_NE(console->font->glName, 0u);
    EXPECT_EQ(TakeText(), "");
}

}  // namespace
