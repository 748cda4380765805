#include "app/frame_capture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <cstdio>
#include <string>
#include <vector>

#include "app/frame_recorder.h"
#include "app/recording_marker.h"
#include "app/video_format.h"
#include "app/video_module.h"
#include "console/console.h"
#include "console/cvar.h"
#include "platform/frame_read_back.h"
#include "platform/key_codes.h"
#include "platform/key_state.h"
#include "platform/keyboard_handler.h"
#include "support/output_path.h"
#include "support/user_folders.h"
#include "textures/png_writer.h"

const char kScreenshotCommandName[] = "screenshot";
const char kRecordCommandName[] = "record";

namespace {

// Numbered screenshot names run from screenshot-0001.png to this.
constexpr int kMaxScreenshotNumber = 9999;

// A screenshot asked for and not yet taken: its name as given, empty for a
// fresh numbered name.
bool screenshotPending = false;
std::string screenshotName;

FrameRecorder recorder;
// The environment variable of the tests' slow video writer (see
// StartVideoRecording).
const char kSlowWriterVariable[] = "UZ_TEST_RECORD_WRITE_DELAY";
// Video frames a second of "record FILE.mp4" and the like.
constexpr int kDefaultRecordFPS = 60;
int32_t recordFPS = kDefaultRecordFPS;
CvarInt recordFPSCvar(&recordFPS, "recordFPS", nullptr,
                      "frames a second of a recorded video; each frame drawn is one video frame",
                      {VideoEncoder::kMinFramesPerSecond, VideoEncoder::kMaxFramesPerSecond});
// The picture last read back; reused so that the frame allocates only when
// the window grows.
std::vector<unsigned char> framePixels;

// True for whatever stat finds, so a folder with a screenshot's name also makes that number taken.
bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool EndsWithPng(const std::string& name) {
    // Without this check, size() - 4 would wrap around for a short name and substr would throw.
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == ".png";
}

// The full path for the screenshot: `name` (".png" added when it does not
// end so) or the first free numbered name. Empty, with *error set, when
// there is none.
std::string ScreenshotPath(const std::string& name, std::string* error) {
    // "shot" becomes "shot.png", while "Shot.PNG" stays as it is. A given name is not checked for
    // an existing file; only numbered names look for a free one.
    if (!name.empty()) return OutputPath(EndsWithPng(name) ? name : name + ".png", error);
    // The search starts at 1 for each screenshot, so gaps are filled: with 0001 and 0003 present,
    // the next is 0002.
    for (int n = 1; n <= kMaxScreenshotNumber; ++n) {
        char numbered[32];
        std::snprintf(numbered, sizeof numbered, "screenshot-%04d.png", n);
        const std::string path = OutputPath(numbered, error);
        // An empty path is a failure of OutputPath, not a free name, so the search ends here with
        // its error.
        if (path.empty()) return path;
        if (!FileExists(path)) return path;
    }
    *error = "screenshot-0001.png to screenshot-9999.png exist already";
    return std::string();
}

void TakeScreenshot() {
    std::string error;
    // The path is settled first, so that without a usable name no pixels are read back.
    const std::string path = ScreenshotPath(screenshotName, &error);
    if (path.empty()) {
        Printf("screenshot: could not write: %s\n", error.c_str());
        return;
    }
    int width = 0;
    int height = 0;
    if (!ReadFramePixels(&framePixels, &width, &height)) {
        Printf("screenshot: could not write %s: the window has no picture\n", path.c_str());
        return;
    }
    if (!WritePng(path, width, height, framePixels.data(), true, PngCompression::Small, &error)) {
        Printf("screenshot: could not write %s: %s\n", path.c_str(), error.c_str());
        return;
    }
    Printf("screenshot: wrote %s (%dx%d)\n", path.c_str(), width, height);
}

// Ends the recording, waiting for its last frames, and says what was
// written: the frames, those the writer could not keep up with, or why a
// video was not kept.
void StopRecording() {
    const bool video = recorder.RecordingVideo();
    const int written = recorder.Stop();
    std::string error;
    if (recorder.TakeError(&error)) {
        Printf("record: could not write %s; nothing was kept\n", error.c_str());
        return;
    }
    if (video && written == 0) {
        Printf("record: %s was not kept\n", recorder.Folder().c_str());
        return;
    }
    const int dropped = recorder.FramesDropped();
    if (dropped > 0) {
        Printf("record: wrote %d frames to %s; %d frames dropped: the writer could not keep up\n",
               written, recorder.Folder().c_str(), dropped);
    } else {
        Printf("record: wrote %d frames to %s\n", written, recorder.Folder().c_str());
    }
}

void RecordFrame() {
    std::string error;
    if (recorder.TakeError(&error)) {
        Printf("record: could not write %s; recording stopped\n", error.c_str());
        StopRecording();
        return;
    }
    int width = 0;
    int height = 0;
    if (!ReadFramePixels(&framePixels, &width, &height)) return;  // minimised: nothing to keep
    if (!recorder.AddFrame(&framePixels, width, height)) {
        Printf("record: %d frames is the most one recording holds; recording stopped\n",
               FrameRecorder::kMaxFrames);
        StopRecording();
    }
}

// "screenshot [NAME]".
void RunScreenshot(int argc, const char* const* argv) {
    screenshotPending = true;
    screenshotName = argc > 1 ? argv[1] : "";
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "record FILE.mp4" and the like: the video's folder must exist and take
// files, so that a start that cannot work leaves nothing behind.
void StartVideoRecording(const std::string& name, VideoFormat format) {
    std::string error;
    const std::string path = OutputPath(name, &error);
    if (path.empty()) {
        Printf("record: could not write %s: %s\n", name.c_str(), error.c_str());
        return;
    }
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    if (access(folder.c_str(), W_OK) != 0) {
        Printf("record: could not write %s: %s\n", path.c_str(), std::strerror(errno));
        return;
    }
    if (IsFolder(path)) {
        Printf("record: could not write %s: it is a folder\n", path.c_str());
        return;
    }
    // The encoders are loaded now, the first time, rather than by the
    // writer at the first frame: a module that cannot be used refuses the
    // start.
    if (!LoadVideoModule(&error)) {
        Printf("record: could not write %s: %s\n", path.c_str(), error.c_str());
        return;
    }
    // The tests' forced slow writer: seconds added to each frame's write.
    const char* delay = std::getenv(kSlowWriterVariable);
    recorder.SetWriteDelayForTesting(delay != nullptr ? std::atof(delay) : 0.0);
    recorder.StartVideo(path, format, recordFPS);
    Printf("record: writing every frame to %s at %d frames a second; 'record' alone stops\n",
           path.c_str(), recordFPS);
}

// "record DIR" or "record FILE.mp4|webm|gif" starts, "record" alone stops.
void RunRecord(int argc, const char* const* argv) {
    if (argc < 2 || argv[1][0] == '\0') {
        if (!recorder.Recording()) {
            Printf("record: not recording; record DIR writes every frame into the folder DIR, "
                   "record FILE.mp4, FILE.webm or FILE.gif into a video\n");
            return;
        }
        StopRecording();
        return;
    }
    if (recorder.Recording()) {
        Printf("record: already recording into %s; 'record' alone stops\n",
               recorder.Folder().c_str());
        return;
    }
    std::string error;
    // A folder that exists is recorded into whatever its name.
    const std::string target = OutputPath(argv[1], nullptr);
    const bool existingFolder = !target.empty() && IsFolder(target);
    VideoFormat format;
    if (VideoFormatForName(argv[1], &format) && !existingFolder) {
        StartVideoRecording(argv[1], format);
        return;
    }
    const std::string extension = NameExtension(argv[1]);
    if (!extension.empty() && !existingFolder) {
        Printf("record: %s: unknown extension %s; record takes a folder (a name without an "
               "extension) or a video, %s\n",
               argv[1], extension.c_str(), kVideoExtensionsText);
        return;
    }
    const std::string folder = OutputPath(argv[1], &error);
    if (folder.empty() || !MakeFolders(folder, &error)) {
        Printf("record: could not use the folder %s: %s\n", argv[1], error.c_str());
        return;
    }
    recorder.Start(folder);
    Printf("record: writing every frame to %s; 'record' alone stops\n",
           FrameRecorder::FramePath(folder, 1).c_str());
}

Cvar screenshotCommand(kScreenshotCommandName, RunScreenshot,
                       "screenshot [NAME]: writes the window as NAME.png or screenshot-NNNN.png");
Cvar recordCommand(kRecordCommandName, RunRecord,
                   "record DIR|FILE.mp4|FILE.webm|FILE.gif: writes every frame as a numbered PNG "
                   "or into a video; record: stops");

}  // namespace

void CaptureFrame() {
    if (keyboard != nullptr && keyboard->state[kKeyF12] == KeyPressed) {
        screenshotPending = true;
        screenshotName.clear();
    }
    if (screenshotPending) {
        screenshotPending = false;
        TakeScreenshot();
    }
    if (recorder.Recording()) {
        RecordFrame();
        // Drawn after the frame is taken, so the recording leaves it out.
        if (recorder.Recording()) DrawRecordingMarker(recorder.FramesAdded());
    }
}

void StopFrameRecording() {
    if (recorder.Recording()) StopRecording();
}

int RecordFramesPerSecond() {
    return recordFPS;
}
