// The viewing features in the real program, driven through the X server as
// a user drives them: the mouse orbit, pause and step, resetCamera, the
// frame cap and the default pace. Progress is read from the program's console log: key bindings
// on the up state of two unused keys print CamPos and CamAngle every frame.

#include <X11/keysym.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "camera/orbit.h"
#include "tests/app/viewing_support.h"
#include "tests/harness/program_run.h"
#include "tests/harness/typist.h"
#include "tests/harness/x_window.h"

namespace {

const char kPosLine[] = "CamPos := ";
const char kAngleLine[] = "CamAngle := ";

struct Pose {
    float p[3] = {0, 0, 0};
    float q[4] = {0, 0, 0, 0};
};

class ViewingTest : public testing::Test {
  protected:
    // Starts the program in a copy of the data folder with the per-frame
    // pose lines and `extra` start-up lines, and waits for its window and its
    // first frames.
    void Start(std::vector<std::string> extra) {
        if (!probe.Connected()) GTEST_SKIP() << "no display";
        ProgramRun::Options options;
        options.arguments = {"+log", "+bind xU CamPos", "+bind yU CamAngle"};
        options.arguments.insert(options.arguments.end(), extra.begin(), extra.end());
        ASSERT_TRUE(program.StartWith(UZ_PROGRAM, folder.Path(), options));
        ASSERT_TRUE(probe.WaitForWindow(kTitle, program.Pid(), kStartSeconds))
            << program.ErrorOutput();
        ASSERT_TRUE(probe.Focus());
        ASSERT_TRUE(log.WaitForCount(kPosLine, kSettleFrames, kStartSeconds))
            << program.ErrorOutput();
    }

    void TearDown() override {
        if (program.Pid() < 0) return;
        probe.RequestClose();
        int code = -1;
        EXPECT_TRUE(program.WaitForExit(kExitSeconds, &code)) << program.ErrorOutput();
        EXPECT_EQ(code, 0);
    }

    void Frames(size_t count = kSettleFrames) {
        ASSERT_TRUE(log.WaitForMore(kPosLine, count, kWaitSeconds)) << program.ErrorOutput();
    }

    // Presses and releases a key, with frames in between, so the program
    // sees both.
    void Tap(unsigned long keysym) {
        probe.Key(keysym, true);
        Frames();
        probe.Key(keysym, false);
        Frames();
    }

    // The pose of the latest frame.
    Pose LatestPose() {
        Pose pose;
        EXPECT_EQ(std::sscanf(log.Last(kPosLine).c_str(), "CamPos := %f %f %f", &pose.p[0],
                              &pose.p[1], &pose.p[2]),
                  3);
        EXPECT_EQ(std::sscanf(log.Last(kAngleLine).c_str(), "CamAngle := %f %f %f %f", &pose.q[0],
                              &pose.q[1], &pose.q[2], &pose.q[3]),
                  4);
        return pose;
    }

    std::vector<unsigned char> Picture() {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> pixels = probe.Capture(&width, &height);
        EXPECT_FALSE(pixels.empty());
        return pixels;
    }

    WorkingFolder folder{UZ_DATA_DIR};
    ConsoleLog log{folder.Path()};
    XWindowProbe probe;
    ProgramRun program;
};

// CPU seconds (user and system, all threads) process `pid` has used; a
// negative value when they cannot be read.
double ProcessCpuSeconds(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    // The fields after the command name, which is in parentheses and may
    // hold spaces: state is the first, utime and stime the 12th and 13th.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1.0;
    unsigned long long user = 0;
    unsigned long long system = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu",
                    &user, &system) != 2) {
        return -1.0;
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void ExpectPose(const Pose& pose, const Vec3& p, const Quat& q) {
    constexpr float kTolerance = 1e-4f;
    EXPECT_NEAR(pose.p[0], p.x, kTolerance);
    EXPECT_NEAR(pose.p[1], p.y, kTolerance);
    EXPECT_NEAR(pose.p[2], p.z, kTolerance);
    EXPECT_NEAR(pose.q[0], q.x, kTolerance);
    EXPECT_NEAR(pose.q[1], q.y, kTolerance);
    EXPECT_NEAR(pose.q[2], q.z, kTolerance);
    EXPECT_NEAR(pose.q[3], q.w, kTolerance);
}

TEST_F(ViewingTest, DragOrbitsAsTheMathsSaysAndResetCameraComesBack) {
    // Without SurfObjs the orbit's centre is the origin.
    Start({"+SurfObjCount 0", "+bind c resetCamera"});
    probe.MovePointer(200, 200);
    Frames();
    probe.Button(1, true);
    Frames();
    probe.MovePointer(240, 170);  // 40 right, 30 up
    Frames();
    probe.Button(1, false);
    Frames();

    Vec3 centre = {0.0f, 0.0f, 0.0f};
    Vec3 position = {-5.0f, 0.0f, 0.0f};
    Quat orientation = {0.0f, 0.0f, 0.0f, 1.0f};
    OrbitTurn(&centre, 40.0f, 30.0f, &position, &orientation);
    ExpectPose(LatestPose(), position, orientation);

    // Moving without a button changes nothing.
    probe.MovePointer(100, 100);
    Frames();
    ExpectPose(LatestPose(), position, orientation);

    Tap(XK_c);
    ExpectPose(LatestPose(), {-5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
}

TEST_F(ViewingTest, WheelZoomsTowardTheCentreAndScrollsTheOpenConsoleInstead) {
    Start({"+SurfObjCount 0"});
    probe.MovePointer(200, 200);
    Frames();
    probe.Button(4, true);  // one notch away from the user: toward the centre
    probe.Button(4, false);
    Frames();
    EXPECT_NEAR(LatestPose().p[0], -5.0f * kOrbitZoomPerNotch, 1e-4f);

    // The console takes the wheel for its text. The per-frame pose lines
    // stop while it is open (it holds back the bindings of the keys it
    // uses), so the pose is asked for by typing its name: each echo in the
    // log means the frames before it have run.
    Typist typist(&probe, folder.Path() + "/console.txt");
    typist.ToggleConsole();
    probe.Button(5, true);
    probe.Button(5, false);
    ASSERT_TRUE(typist.TypeLine("CamPos")) << typist.Failure();
    EXPECT_NEAR(LatestPose().p[0], -5.0f * kOrbitZoomPerNotch, 1e-4f);

    // A drag still steers the camera with the console open.
    ASSERT_TRUE(typist.TypeLine("CamAngle")) << typist.Failure();
    const Pose beforeDrag = LatestPose();
    probe.Button(1, true);
    ASSERT_TRUE(typist.TypeLine("CamPos")) << typist.Failure();
    probe.MovePointer(240, 200);
    ASSERT_TRUE(typist.TypeLine("CamPos")) << typist.Failure();
    probe.Button(1, false);
    ASSERT_TRUE(typist.TypeLine("CamAngle")) << typist.Failure();
    const Pose afterDrag = LatestPose();
    float turned = 0.0f;
    for (int i = 0; i < 4; ++i) turned += std::fabs(afterDrag.q[i] - beforeDrag.q[i]);
    EXPECT_GT(turned, 1e-3f) << "the drag did not orbit";
}

TEST_F(ViewingTest, MouseOrbitZeroLeavesTheCameraToTheKeys) {
    Start({"+SurfObjCount 0", "+mouseOrbit 0"});
    probe.MovePointer(200, 200);
    Frames();
    probe.Button(1, true);
    Frames();
    probe.MovePointer(300, 250);
    Frames();
    probe.Button(1, false);
    probe.Button(4, true);
    probe.Button(4, false);
    Frames();
    ExpectPose(LatestPose(), {-5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
}

TEST_F(ViewingTest, PauseFreezesThePictureAndStepChangesItOnce) {
    Start({"+bind p pause", "+bind n step"});
    Tap(XK_p);
    ASSERT_TRUE(log.WaitForCount("Motion paused", 1, kWaitSeconds));
    Frames();
    const std::vector<unsigned char> paused = Picture();
    Frames(10);
    EXPECT_EQ(Picture(), paused) << "the picture changed while paused";

    Tap(XK_n);
    const std::vector<unsigned char> stepped = Picture();
    EXPECT_NE(stepped, paused) << "step did not change the picture";
    Frames(10);
    EXPECT_EQ(Picture(), stepped) << "step changed the picture more than once";

    Tap(XK_p);
    ASSERT_TRUE(log.WaitForCount("Motion resumed", 1, kWaitSeconds));
    const std::vector<unsigned char> resumed = Picture();
    Frames(10);
    EXPECT_NE(Picture(), resumed) << "the picture stood still after the pause ended";
}

TEST_F(ViewingTest, MaxFPSKeepsTheFrameRateNearTheCapAndVsyncSaysWhatItGot) {
    Start({"+maxFPS 30", "+displayFPS 1", "+vsync 1", "+maxFPS 5000"});
    // The driver decides what vsync gets; a refusal puts the setting back.
    const std::string vsync = log.Last("vsync: ");
    if (vsync.rfind("vsync: the driver refused", 0) == 0) {
        EXPECT_EQ(log.Last("vsync := "), "vsync := 0");
    } else {
        EXPECT_TRUE(vsync.rfind("vsync: adaptive", 0) == 0 ||
                    vsync.rfind("vsync: synchronised", 0) == 0)
            << vsync;
    }
    EXPECT_EQ(log.Last("maxFPS 5000"),
              "maxFPS 5000 refused: the range is 0 to 1000; maxFPS stays 30");
    // The first sample counts one frame over one second and the second
    // starts mid-second; the third and fourth cover whole seconds.
    ASSERT_TRUE(log.WaitForCount("FPS: ", 4, kWaitSeconds));
    const std::vector<std::string> samples = log.LinesStarting("FPS: ");
    for (size_t i = 2; i < 4; ++i) {
        float rate = 0.0f;
        ASSERT_EQ(std::sscanf(samples[i].c_str(), "FPS: %f", &rate), 1) << samples[i];
        // Never above the cap; the lower bound is loose, the machine is busy.
        EXPECT_LE(rate, 31.5f) << samples[i];
        EXPECT_GE(rate, 5.0f) << samples[i];
    }
}

// Without a word about pacing the program paces itself: a synchronised swap
// where the display offers one, else a cap of 60 frames a second. Either way
// an idle program waits between frames instead of drawing flat out (an
// empty scene drawn unpaced keeps more than one processor busy).
TEST_F(ViewingTest, TheDefaultPaceLeavesAnIdleProgramWaitingBetweenFrames) {
    Start({"+SurfObjCount 0", "+displayFPS 1", "+maxFPS", "+vsync", "+saveConfig pace.cfg"});
    const bool synchronised = log.Last("vsync := ") == "vsync := 1";
    if (!synchronised) {
        EXPECT_EQ(log.Last("maxFPS := "), "maxFPS := 60");
    }
    // The pace chosen at start is this display's default, not a setting to
    // keep.
    std::ifstream saved(folder.Path() + "/pace.cfg");
    const std::string config((std::istreambuf_iterator<char>(saved)),
                             std::istreambuf_iterator<char>());
    EXPECT_NE(config.find("SurfObjCount 0"), std::string::npos) << config;
    EXPECT_EQ(config.find("maxFPS"), std::string::npos) << config;
    EXPECT_EQ(config.find("vsync"), std::string::npos) << config;
    // The first two samples cover the start-up and part of a second.
    ASSERT_TRUE(log.WaitForCount("FPS: ", 2, kWaitSeconds)) << program.ErrorOutput();
    const double cpuBefore = ProcessCpuSeconds(program.Pid());
    const auto wallBefore = std::chrono::steady_clock::now();
    ASSERT_TRUE(log.WaitForMore("FPS: ", 3, kWaitSeconds)) << program.ErrorOutput();
    const double cpu = ProcessCpuSeconds(program.Pid()) - cpuBefore;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    ASSERT_GE(cpuBefore, 0.0);
    EXPECT_LT(cpu / wall, 0.5) << cpu << " CPU seconds in " << wall << " s";
    if (!synchronised) {
        const std::vector<std::string> samples = log.LinesStarting("FPS: ");
        for (size_t i = 2; i < samples.size(); ++i) {
            float rate = 0.0f;
            ASSERT_EQ(std::sscanf(samples[i].c_str(), "FPS: %f", &rate), 1) << samples[i];
            EXPECT_LE(rate, 61.5f) << samples[i];
        }
    }
}

}  // namespace
