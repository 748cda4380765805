/*
 * Renders a set number of frames without a window and saves them as one video or as one PNG per
 * frame. RunRender resolves and checks the output path, sends error messages to the terminal,
 * calls Render and then shuts the foundation down. Render makes the GL context before the
 * foundation is started on it, then takes each frame along one path: run the frame, read its
 * pixels back, hand them to the encoder or the PNG writer, report progress. The first failure, or
 * a quit, ends the loop with the failure code.
 */
#include "app/video_render.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation.h"
#include "app/frame_capture.h"
#include "app/video_encoder.h"
#include "console/config_save.h"
#include "platform/error_box.h"
#include "platform/frame_read_back.h"
#include "platform/offscreen_gl.h"
#include "support/atomic_file.h"
#include "support/output_path.h"
#include "textures/png_writer.h"

namespace {

// Progress lines on a terminal that is not one (a log): one per this many
// percent of the frames.
constexpr int kProgressStepPercent = 10;

// Errors go to the terminal: there is no window for a message box.
void PrintError(const char* text) {
    std::fprintf(stderr, "Error: %s\n", text);
}

// The folder `path` would be written into must exist and take files.
bool FolderTakesFiles(const std::string& path, std::string* error) {
    const size_t slash = path.find_last_of('/');
    // Cuts at the last slash: "clips/a.mp4" gives "clips", "a.mp4" the current folder ".", and
    // "/a.mp4" the root, whose name would come out empty if cut the same way.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        *error = "the folder " + folder + " does not exist";
        return false;
    }
    if (access(folder.c_str(), W_OK) != 0) {
        *error = "the folder " + folder + " cannot be written: " + std::strerror(errno);
        return false;
    }
    return true;
}

// Frame `number`'s file of a PNG sequence; the pattern holds one %04d and
// nothing else for the format (the command line checked).
std::string PngFramePath(const std::string& pattern, int number) {
    // %04d pads to four digits but does not cut: frame 7 gives 0007, frame 12345 gives 12345. An
    // int takes at most 11 characters, so 16 beyond the pattern's length leaves room for it and
    // the final zero.
    std::vector<char> name(pattern.size() + 16);
    std::snprintf(name.data(), name.size(), pattern.c_str(), number);
    return name.data();
}

// Writes one PNG of the sequence whole or not at all.
bool WritePngFrame(const std::string& path, int width, int height, const unsigned char* rgb,
                   std::string* error) {
    // The picture is built under a temporary name and renamed once complete, so a failed write
    // leaves no half-made file at `path`.
    const std::string temporary = TemporaryPathFor(path);
    if (!WritePng(temporary, width, height, rgb, true, PngCompression::Fast, error)) {
        unlink(temporary.c_str());
        *error = path + ": " + *error;
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = path + ": " + std::strerror(errno);
        // Comes after the message is made: unlink may change errno, which tells why the rename
        // failed.
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Reports the frames done on standard error: on a terminal as one line rewritten in place, in a
// log as a new line at each step of percent.
class Progress {
  public:
    explicit Progress(int total) : total_(total), terminal_(isatty(STDERR_FILENO) != 0) {}

    void Frame(int done) {
        // 100LL makes the product 64-bit, so a large frame count does not overflow. The total must
        // not be zero; Render calls this only inside its loop, where the total is at least 1.
        const int percent = static_cast<int>(100LL * done / total_);
        if (terminal_) {
            std::fprintf(stderr, "\rrender: frame %d of %d (%d%%)", done, total_, percent);
            if (done == total_) std::fputc('\n', stderr);
        } else if (percent / kProgressStepPercent != lastStep_ || done == total_) {
            // With 250 frames, frames 1 to 24 are below 10% and stay in step 0, which prints
            // nothing; frame 25 reaches step 1 and prints.
            lastStep_ = percent / kProgressStepPercent;
            std::fprintf(stderr, "render: frame %d of %d (%d%%)\n", done, total_, percent);
        }
        std::fflush(stderr);
    }
    // A message after an unfinished \r line starts on a line of its own.
    void Interrupt() {
        if (terminal_) std::fputc('\n', stderr);
    }

  private:
    int total_;
    bool terminal_;
    int lastStep_ = 0;
};

// Returns 0 only when the loop has run to its end and, for a video, Close has succeeded as well.
int Render(const CommandLine& commandLine, const std::string& path) {
    const int width = commandLine.renderWidth;
    const int height = commandLine.renderHeight;
    OffscreenGL gl;
    std::string error;
    if (!gl.Create(width, height, &error)) {
        std::fprintf(stderr, "render: no offscreen GL context: %s\n", error.c_str());
        return kRenderFailedExitCode;
    }
    if (!FoundationInitOffscreen(width, height)) return kRenderFailedExitCode;
    // A render leaves the user's kept settings as they are.
    autoSaveConfig = 0;

    // For PNGs the encoder is never opened, and the Close at the end is skipped too.
    VideoEncoder encoder;
    if (!commandLine.renderToPngs) {
        VideoFormat format = VideoFormat::Mp4;
        VideoFormatForName(path, &format);
        if (!encoder.Open(path, format, width, height, RecordFramesPerSecond(), &error)) {
            std::fprintf(stderr, "render: could not write %s: %s\n", path.c_str(), error.c_str());
            return kRenderFailedExitCode;
        }
    }
    std::printf("render: writing %d frames of %dx%d to %s\n", commandLine.renderFrames, width,
                height, path.c_str());
    std::fflush(stdout);

    Progress progress(commandLine.renderFrames);
    std::vector<unsigned char> pixels;
    for (int n = 1; n <= commandLine.renderFrames; ++n) {
        // Looked at before the frame is run, so n - 1 frames are complete here: a quit seen at n =
        // 6 reports 5.
        if (QuitRequested != 0) {
            progress.Interrupt();
            std::fprintf(stderr, "render: a quit came after %d of %d frames; %s\n", n - 1,
                         commandLine.renderFrames,
                         commandLine.renderToPngs ? "the frames written stay" : "nothing was kept");
            return kRenderFailedExitCode;
        }
        FoundationFrame();
        int frameWidth = 0;
        int frameHeight = 0;
        // The size passed on is the one read back, not the one asked for. `ok` carries through the
        // steps, so a frame that could not be read reaches neither writer and falls to the shared
        // error exit.
        bool ok = ReadFramePixels(&pixels, &frameWidth, &frameHeight);
        if (!ok) error = "the frame could not be read back";
        if (ok && commandLine.renderToPngs) {
            ok = WritePngFrame(PngFramePath(path, n), frameWidth, frameHeight, pixels.data(), &error);
        } else if (ok) {
            ok = encoder.AddFrame(pixels.data(), frameWidth, frameHeight, true, &error);
        }
        if (!ok) {
            progress.Interrupt();
            std::fprintf(stderr, "render: could not write frame %d: %s\n", n, error.c_str());
            return kRenderFailedExitCode;
        }
        progress.Frame(n);
    }
    // A failed Close fails the whole render, even though each frame was accepted.
    if (!commandLine.renderToPngs && !encoder.Close(&error)) {
        std::fprintf(stderr, "render: could not write %s: %s\n", path.c_str(), error.c_str());
        return kRenderFailedExitCode;
    }
    std::printf("render: wrote %d frames to %s\n", commandLine.renderFrames, path.c_str());
    return 0;
}

}  // namespace

// Makes the same check as RunRender but starts nothing. An empty path ends the test before
// FolderTakesFiles, so whatever OutputPath put in `error` is what gets printed.
bool RenderOutputUsable(const CommandLine& commandLine, const char* program) {
    std::string error;
    const std::string path = OutputPath(commandLine.renderOutput, &error);
    if (path.empty() || !FolderTakesFiles(path, &error)) {
        std::fprintf(stderr, "%s: --render %s: %s\n", program, commandLine.renderOutput.c_str(),
                     error.c_str());
        return false;
    }
    return true;
}

int RunRender(const CommandLine& commandLine, const char* program) {
    std::string error;
    const std::string path = OutputPath(commandLine.renderOutput, &error);
    if (path.empty() || !FolderTakesFiles(path, &error)) {
        std::fprintf(stderr, "%s: --render %s: %s\n", program, commandLine.renderOutput.c_str(),
                     error.c_str());
        return kRenderFailedExitCode;
    }
    // Set before Render, so that errors raised during start-up go to the terminal as well.
    SetErrorCapture(PrintError);
    const int code = Render(commandLine, path);
    // Kept outside Render, so that all of its early returns pass through here.
    FoundationShutdown();
    return code;
}
