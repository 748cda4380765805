// Both layers in this process: start-up, frames and shutdown with the real
// window, GL context and data folder.

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/foundation.h"
#include "camera/camera.h"
#include "console/command.h"
#include "console/console.h"
#include "console/console_cvars.h"
#include "platform/cd/audio.h"
#include "platform/cd/cd_audio.h"
#include "platform/display.h"
#include "platform/error_box.h"
#include "platform/keyboard_handler.h"
#include "platform/mouse_handler.h"
#include "platform/timer.h"
#include "surface/objects/surface_settings.h"
#include "textures/texture.h"

namespace {

std::vector<std::string> errors;
void CaptureError(const char* text) {
    errors.push_back(text);
}

void ExpectEveryObjectGone() {
    EXPECT_EQ(timer, nullptr);
    EXPECT_EQ(keyboard, nullptr);
    EXPECT_EQ(mouse, nullptr);
    EXPECT_EQ(cdAudio, nullptr);
    EXPECT_EQ(audio, nullptr);
    EXPECT_EQ(display, nullptr);
    EXPECT_EQ(console, nullptr);
    EXPECT_EQ(camera, nullptr);
}

TEST(StartUp, BuildsBothLayersRunsBoundKeysInTheFrameAndShutsDownInFull) {
    ASSERT_EQ(chdir(UZ_DATA_DIR), 0);
    SetErrorCapture(CaptureError);
    QuitRequested = 0;
    if (!FoundationInit()) {
        FoundationShutdown();
        SetErrorCapture(nullptr);
        ExpectEveryObjectGone();
        ASSERT_FALSE(errors.empty());
        if (errors.back() == "Failed to create display object") GTEST_SKIP() << "no display";
        FAIL() << errors.back();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (void* object : std::vector<void*>{timer, keyboard, mouse, cdAudio, audio, display,
                                           console, camera}) {
        EXPECT_NE(object, nullptr);
    }

    // The world's start-up values win over the application layer's.
    EXPECT_EQ(camera->position.x, -5.0f);
    EXPECT_EQ(camera->position.y, 0.0f);
    EXPECT_EQ(camera->position.z, 0.0f);
    EXPECT_FLOAT_EQ(camera->zNear, 0.01f);
    EXPECT_FLOAT_EQ(camera->zFar, 100.0f);
    EXPECT_EQ(cameraKeys, 1);
    EXPECT_FLOAT_EQ(camSpeed, 0.1f);
    EXPECT_FLOAT_EQ(camRot, 3.0f);
    ASSERT_NE(console->font, nullptr);
    EXPECT_STREQ(console->font->name, "font.bmp");
    EXPECT_FALSE(console->idleVisible);

    // A key bound to a command line runs it in the frame's keyboard update.
    EXPECT_EQ(keyboard->bindingCallback, &cmdExecLine);
    keyboard->SetBinding('q', KeyPressed, "quit");
    keyboard->OnKeyDown('Q');
    VtxCount = -1;
    FoundationFrame();
    EXPECT_EQ(QuitRequested, 1);
    // The quit acts at once: the world's step and crawl are not run.
    EXPECT_EQ(VtxCount, -1);
    // The frame took the first frame-rate sample.
    EXPECT_GT(currentFPS, 0.0f);

    FoundationShutdown();
    ExpectEveryObjectGone();
    FoundationShutdown();  // a second run finds nothing to do
    ExpectEveryObjectGone();
    SetErrorCapture(nullptr);
    QuitRequested = 0;
}

}  // namespace
