#include "platform/error_box.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> errors;
void CaptureError(const char* text) {
    errors.push_back(text);
}

class ErrorBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        errors.clear();
        SetErrorCapture(CaptureError);
    }
    void TearDown() override { SetErrorCapture(nullptr); }
};

TEST_F(ErrorBoxTest, FormatsLikePrintf) {
    EXPECT_EQ(ReportError("Could not change video mode to %dx%dx%d", 1, 2, 3), kErrorBoxOk);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Could not change video mode to 1x2x3");
}

TEST_F(ErrorBoxTest, LongTextIsCutTo1023Characters) {
    std::string longText(1500, 'x');
    longText[1022] = 'y';
    ReportError("%s", longText.c_str());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].size(), 1023u);
    EXPECT_EQ(errors[0].back(), 'y');
}

TEST(ErrorBoxWithoutCapture, NoDisplayFallsBackToStandardError) {
    // No box may be shown: with a display a real box would block the test.
    // Each test runs in a process of its own, so taking the display away here
    // touches no other test; a video system already open would still reach it.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    int result = ReportError("start-up failed: %s", "reason");
    std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, kErrorBoxNotShown);
    EXPECT_NE(output.find("start-up failed: reason"), std::string::npos);
}

}  // namespace
