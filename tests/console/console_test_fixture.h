#pragma once
// A fresh console for each test, with the application variables put back
// afterwards, so tests can run in any order in one process.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/command.h"
#include "console/console.h"
#include "console/console_cvars.h"
#include "console/console_log.h"
#include "tests/harness/console_capture.h"

class ConsoleTest : public ::testing::Test {
  public:
    // Everything printed since the console was created or last cleared.
    std::string Text() const { return capture->Text(); }
    void ClearText() { capture->Clear(); }
    // Runs `line` and returns what it printed.
    std::string Run(const char* line) { return capture->Run(line); }

  protected:
    void SetUp() override {
        savedDisplayFPS = displayFPS;
        savedCurrentFPS = currentFPS;
        savedCameraKeys = cameraKeys;
        savedCamSpeed = camSpeed;
        savedCamRot = camRot;
        savedPolygonMode = polygonMode;
        savedCullFace = cullFace;
        savedDepthTest = depthTest;
        savedClearColor = clearColor;
        savedLogName = consoleLogFileName();
        cmdInit();
        capture.emplace();
    }

    void TearDown() override {
        if (consoleLog.Enabled()) {
            consoleLog.SetEnabled(false);
        }
        consoleLogSetFileName(savedLogName.c_str());
        capture.reset();
        displayFPS = savedDisplayFPS;
        currentFPS = savedCurrentFPS;
        cameraKeys = savedCameraKeys;
        camSpeed = savedCamSpeed;
        camRot = savedCamRot;
        polygonMode = savedPolygonMode;
        cullFace = savedCullFace;
        depthTest = savedDepthTest;
        clearColor = savedClearColor;
    }

  private:
    std::optional<ConsoleCapture> capture;
    int32_t savedDisplayFPS = 0;
    float savedCurrentFPS = 0.0f;
    int32_t savedCameraKeys = 0;
    float savedCamSpeed = 0.0f;
    float savedCamRot = 0.0f;
    int32_t savedPolygonMode = 0;
    int32_t savedCullFace = 0;
    int32_t savedDepthTest = 0;
    Vec4 savedClearColor = {};
    std::string savedLogName;
};
