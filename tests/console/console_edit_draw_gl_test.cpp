// What the console's newer parts look like, read back from a real GL
// context: the cursor, the scrolled-back marker, the statistics line, the
// built-in font; that the batched drawing and the kept picture of the rows
// give the same pixels as the character-by-character drawing they replaced;
// and that the kept picture follows every change of what it shows.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench/console_draw_baseline.h"
#include "console/console_draw_picture.h"
#include "console/stats_line.h"
#include "tests/console/ui_gl_support.h"

namespace {

std::vector<unsigned char> Frame() {
    std::vector<unsigned char> pixels(kWindowWidth * kWindowHeight * 4);
    glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The pixel at (x, y), y counted from the top.
const unsigned char* At(const std::vector<unsigned char>& frame, int x, int y) {
    return &frame[((kWindowHeight - 1 - y) * kWindowWidth + x) * 4];
}

void DrawOverBlack() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    console->Draw();
    glFinish();
}

// A scene under the console: every pixel a different mix of red, green and
// blue, so that the blending of the rows over it is compared in full. Drawn
// over the whole window whatever scissor the test set for the console.
void DrawPatternedScene() {
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    std::vector<unsigned char> pixels(kWindowWidth * kWindowHeight * 4);
    for (int y = 0; y < kWindowHeight; ++y) {
        for (int x = 0; x < kWindowWidth; ++x) {
            unsigned char* p = &pixels[(y * kWindowWidth + x) * 4];
            p[0] = static_cast<unsigned char>(x * 255 / (kWindowWidth - 1));
            p[1] = static_cast<unsigned char>(y * 255 / (kWindowHeight - 1));
            p[2] = static_cast<unsigned char>((x + y) * 7);
            p[3] = 255;
        }
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glRasterPos2f(-1.0f, -1.0f);
    glDrawPixels(kWindowWidth, kWindowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (scissored) glEnable(GL_SCISSOR_TEST);
}

// Three frames of the console over the patterned scene: a settled view is
// drawn directly in its first frame, from a newly painted picture in the
// second, from the kept one in the third.
std::vector<std::vector<unsigned char>> ThreeConsoleFrames() {
    std::vector<std::vector<unsigned char>> frames;
    for (int frame = 1; frame <= 3; ++frame) {
        DrawPatternedScene();
        console->Draw();
        glFinish();
        frames.push_back(Frame());
    }
    return frames;
}

// Pixels whose colour differs between two frames.
int DifferingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int differing = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        if (!std::equal(&a[i], &a[i] + 3, &b[i])) ++differing;
    }
    return differing;
}

std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

class ConsoleLookGl : public ConsoleGlTest {
  protected:
    void SetUp() override {
        ConsoleGlTest::SetUp();
        if (IsSkipped()) return;
        UseCodedFont();
    }
    // Whether the left edge of a prompt-row cell shows the cursor bar: the
    // coded font has no blue, the bar is the plain text colour.
    bool BarAt(int column) {
        const std::vector<unsigned char> frame = Frame();
        const unsigned char* p = At(frame, column * kCellWidth, 49 * kCellHeight + kCellHeight / 2);
        return p[2] > 150;
    }
};

TEST_F(ConsoleLookGl, CursorBarSitsBeforeTheCharacterItPrecedes) {
    console->open = true;
    std::strcpy(console->lines[0], "abc");
    console->inputLength = 3;
    for (int cursor : {0, 1, 3}) {
        console->cursor = cursor;
        DrawOverBlack();
        for (int column = 1; column <= 4; ++column) {
            EXPECT_EQ(BarAt(column), column == 1 + cursor)
                << "cursor " << cursor << " column " << column;
        }
        // The bar is thin: the middle of the cell still shows its character.
        EXPECT_EQ(RowText(49).substr(0, 5), "]abc ");
    }
    console->open = false;  // the idle view has no cursor
    console->cursor = 0;
    DrawOverBlack();
    EXPECT_FALSE(BarAt(1));
}

// A line longer than the prompt line is shown through a window that keeps
// the cursor bar on the screen, with a mark at each end that hides more.
TEST_F(ConsoleLookGl, LongEditLineScrollsWithItsCursorAndShowsMarks) {
    console->open = true;
    std::string line;
    for (int i = 0; i < 100; ++i) line += static_cast<char>('a' + i % 26);
    std::strcpy(console->lines[0], line.c_str());
    console->inputLength = 100;
    struct Step {
        int cursor;
        std::string row;  // the prompt row afterwards
        int barColumn;
    };
    const Step steps[] = {
        {100, "]<" + line.substr(23) + " ", 79},   // the end, the line's start hidden
        {0, "]" + line.substr(0, 78) + ">", 1},    // the start, its end hidden
        {50, "]" + line.substr(0, 78) + ">", 51},  // inside the window: it stays
        {100, "]<" + line.substr(23) + " ", 79},
        {10, "]<" + line.substr(10, 77) + ">", 2},  // back past its start: marks at both ends
    };
    for (const Step& step : steps) {
        console->cursor = step.cursor;
        DrawOverBlack();
        EXPECT_EQ(RowText(49), step.row) << "cursor " << step.cursor;
        for (int column = 0; column < 80; ++column) {
            EXPECT_EQ(BarAt(column), column == step.barColumn)
                << "cursor " << step.cursor << " column " << column;
        }
    }
}

// A line longer than a row wraps at a space, not inside a word; a word
// longer than a row is still split.
TEST_F(ConsoleLookGl, LongLinesWrapAtSpaces) {
    console->open = true;
    std::string words;
    for (int i = 0; i < 12; ++i) words += (i > 0 ? " word" : "word") + std::to_string(10 + i);
    SetText("x\n" + words + "\n" + std::string(90, 'w'));
    DrawOverBlack();
    EXPECT_EQ(RowText(48), std::string(80, 'w'));
    EXPECT_EQ(RowText(47), Padded(std::string(10, 'w')));
    EXPECT_EQ(RowText(46), Padded(words.substr(7)));  // "word11 ... word21", 76 columns
    EXPECT_EQ(RowText(45), Padded("word10"));
    EXPECT_EQ(RowText(44), Padded("x"));
}

TEST_F(ConsoleLookGl, ScrolledBackViewShowsTheMarkerAndOlderRows) {
    console->open = true;
    SetText(Lines(100));
    DrawOverBlack();
    EXPECT_EQ(RowText(47), Padded("line 99"));
    EXPECT_EQ(RowText(48), Padded(""));

    console->ScrollBy(4);
    DrawOverBlack();
    std::string marker;
    for (int column = 0; column < 80; ++column) marker += column % 4 == 0 ? '^' : ' ';
    EXPECT_EQ(RowText(48), marker);
    EXPECT_EQ(RowText(47), Padded("line 95"));  // four rows down, one under the marker
    EXPECT_EQ(RowText(0), Padded("line 48"));
    EXPECT_EQ(RowText(49).substr(0, 1), "]");

    console->ScrollToOldest();
    DrawOverBlack();
    EXPECT_EQ(RowText(0), Padded("line 0"));
}

TEST_F(ConsoleLookGl, StatisticsLineSitsInTheBottomRightCornerAlsoWhenClosed) {
    console->idleVisible = false;
    DrawOverBlack();
    EXPECT_EQ(RowText(49), Padded(""));

    cmdExecLine("showStats 1");
    const std::string printed = TakeText();
    DrawOverBlack();
    const std::string row = RowText(49);
    const std::string counts = "vertices 0  triangles 0  cubes 0";
    EXPECT_EQ(row.substr(80 - counts.size()), counts) << row;
    EXPECT_NE(row.find("FPS 0.0  "), std::string::npos) << row;
    EXPECT_EQ(row.substr(0, 20), std::string(20, ' ')) << row;
    // Drawn, not printed.
    EXPECT_EQ(printed, "showStats := 1\n");
    EXPECT_EQ(std::string(console->text), "");
    EXPECT_EQ(RowText(48), Padded(""));

    // A published mesh, and the limits that bind on the row above.
    MeshStats mesh;
    mesh.vertices = 65536;
    mesh.triangles = 40000;
    mesh.cubes = 123456;
    mesh.bindingLimits = "vertices cubes";
    PublishMeshStats(mesh);
    DrawOverBlack();
    const std::string full = "vertices 65536  triangles 40000  cubes 123456";
    EXPECT_EQ(RowText(49).substr(80 - full.size()), full) << RowText(49);
    const std::string limits = "at the limit of: vertices cubes";
    EXPECT_EQ(RowText(48), std::string(80 - limits.size(), ' ') + limits);
    PublishMeshStats(MeshStats());
    showStats = 0;
}

TEST_F(ConsoleLookGl, BuiltInFontStandsInWhenNoImageCanBeRead) {
    // The test runs where ConsoleData/Font.bmp is not: Init fell back.
    ASSERT_NE(console->font, nullptr);
    ASSERT_TRUE(console->Init(80, 50));
    TakeText();
    EXPECT_NE(console->font->glName, 0u);
    cmdExecLine("ConsoleFont no_such_font.bmp");
    EXPECT_NE(console->font->glName, 0u);

    console->open = true;
    SetText("A\n");
    DrawOverBlack();
    // A glyph: some texels of the cell lit, most of them dark.
    const std::vector<unsigned char> frame = Frame();
    int lit = 0;
    for (int y = 47 * kCellHeight; y < 48 * kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) lit += At(frame, x, y)[0] > 100 ? 1 : 0;
    }
    EXPECT_GT(lit, 5);
    EXPECT_LT(lit, kCellWidth * kCellHeight / 2);
}

// The batch, and once the animation is over the kept picture, draw exactly
// the pixels the old drawing did over a patterned scene, for every view and
// animation, apart from the cursor bar they add.
TEST_F(ConsoleLookGl, BatchAndPictureMatchTheCharacterByCharacterDrawing) {
    struct View {
        const char* name;
        bool open;
        int dropType;
        double seconds;  // since the opening
    };
    const View views[] = {
        {"open", true, 3, 1.0},
        {"reveal from the right", true, 3, 0.2},
        {"unroll", true, 2, 0.1},
        {"widen", true, 2, 0.4},
        {"spin, rows above the top in view", true, 1, 0.2},
        {"idle", false, 3, 1.0},
    };
    // Long enough to wrap and to reach far above the window's top.
    const std::string text = Lines(120) + std::string(200, 'w') + "\nlast";
    for (const View& v : views) {
        SetText(text);
        std::strcpy(console->lines[0], "say hi");
        console->inputLength = 6;
        console->cursor = 6;
        console->open = v.open;
        console->dropType = v.dropType;
        console->dropStart = 0.0;
        SetClock(v.seconds);
        const std::vector<std::vector<unsigned char>> frames = ThreeConsoleFrames();
        DrawPatternedScene();
        console_baseline::Draw(*console, console->dropFraction);
        glFinish();
        const std::vector<unsigned char> old = Frame();
        for (size_t frame = 0; frame < frames.size(); ++frame) {
            const std::vector<unsigned char>& drawn = frames[frame];
            int differing = 0;
            for (int y = 0; y < kWindowHeight; ++y) {
                for (int x = 0; x < kWindowWidth; ++x) {
                    // The cursor bar's cell, in the prompt row of the settled view.
                    const bool cursorCell = v.open && y / kCellHeight == 49 && x / kCellWidth == 7;
                    if (cursorCell) continue;
                    if (!std::equal(At(drawn, x, y), At(drawn, x, y) + 3, At(old, x, y)))
                        ++differing;
                }
            }
            EXPECT_EQ(differing, 0) << v.name << ", frame " << frame + 1;
        }
    }
}

// Each change of what the rows show reaches the next frame: after it, the
// frame equals one drawn from a freshly painted picture, and differs from
// the frame before the change.
TEST_F(ConsoleLookGl, KeptPictureFollowsEveryChange) {
    struct Change {
        const char* name;
        void (*before)();  // sets up the first frame, may be null
        void (*change)();
    };
    const Change changes[] = {
        {"text appended", nullptr, [] { console->AppendText("appended while open\n"); }},
        {"text replaced by one of the same length", nullptr,
         [] { console->text[std::strlen(console->text) - 3] = 'X'; }},
        {"character typed", nullptr,
         [] {
             std::strcpy(console->lines[0], "say hi!");
             console->inputLength = 7;
         }},
        {"cursor moved", nullptr, [] { console->cursor = 2; }},
        {"scrolled back", nullptr, [] { console->ScrollBy(3); }},
        {"scrolled to the newest", [] { console->ScrollBy(5); }, [] { console->ScrollToNewest(); }},
        {"closed to the idle rows", nullptr, [] { console->open = false; }},
        {"idle drop moved", [] { console->open = false; }, [] { console->idleDrop = 9; }},
        {"grid resized", nullptr,
         [] {
             console->width = 40;
             console->height = 25;
         }},
        {"window resized", nullptr, [] { glViewport(0, 0, kWindowWidth / 2, kWindowHeight / 2); }},
        // The scene's scissor belongs to the frame, not to the picture.
        {"scene's scissor lifted",
         [] {
             glEnable(GL_SCISSOR_TEST);
             glScissor(0, 0, 3 * kCellWidth, kWindowHeight);
         },
         [] { glDisable(GL_SCISSOR_TEST); }},
    };
    for (const Change& c : changes) {
        SetText(Lines(100));
        std::strcpy(console->lines[0], "say hi");
        console->inputLength = 6;
        console->cursor = 6;
        console->scrollRows = 0;
        console->open = true;
        console->width = 80;
        console->height = 50;
        console->idleDrop = 4;
        glViewport(0, 0, kWindowWidth, kWindowHeight);
        glDisable(GL_SCISSOR_TEST);
        if (c.before != nullptr) c.before();
        // Drawn directly, painted, then from the kept picture.
        for (int frame = 1; frame <= 3; ++frame) {
            DrawPatternedScene();
            console->Draw();
        }
        glFinish();
        const std::vector<unsigned char> unchanged = Frame();

        c.change();
        const std::vector<std::vector<unsigned char>> after = ThreeConsoleFrames();
        ReleaseConsoleRowsPicture();
        DrawPatternedScene();
        console->Draw();
        glFinish();
        const std::vector<unsigned char> fresh = Frame();

        for (size_t frame = 0; frame < after.size(); ++frame) {
            EXPECT_EQ(DifferingPixels(after[frame], fresh), 0) << c.name << ", frame " << frame + 1;
        }
        EXPECT_GT(DifferingPixels(after[0], unchanged), 0) << c.name;
    }
    glViewport(0, 0, kWindowWidth, kWindowHeight);
}

// Typing changes only the prompt line, which is drawn beside the picture:
// the picture of the text rows stays, and is neither bypassed nor painted
// again, however fast the keys come.
TEST_F(ConsoleLookGl, TypingLeavesThePictureOfTheTextRowsAsItIs) {
    SetText(Lines(100));
    std::strcpy(console->lines[0], "say hi");
    console->inputLength = 6;
    console->cursor = 6;
    console->open = true;
    for (int frame = 1; frame <= 3; ++frame) DrawOverBlack();
    static int paintings = 0;
    const ConsoleRowsPainter countingPainter = [](const Console&, const ConsoleRowsView&) {
        ++paintings;
    };
    const ConsoleRowsView view = {console->height - 1, 0};
    for (const char* typed : {"say hi!", "say hi!!", "s", ""}) {
        std::strcpy(console->lines[0], typed);
        console->inputLength = static_cast<int>(std::strlen(typed));
        console->cursor = console->inputLength;
        EXPECT_TRUE(DrawConsoleRowsPicture(*console, view, countingPainter)) << typed;
    }
    EXPECT_EQ(paintings, 0);
    // Printing still changes the rows: drawn directly first, as before.
    console->AppendText("printed\n");
    EXPECT_FALSE(DrawConsoleRowsPicture(*console, view, countingPainter));
}

}  // namespace
