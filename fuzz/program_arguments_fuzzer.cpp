// Fuzz target for the program's arguments: every input is split at NUL
// bytes and line breaks into argument words (the first word playing the
// program's name) and read by the command-line parser. Whatever the words,
// a render asked for must be complete and in range, and its output name
// either a video's or a PNG sequence's that is safe to use as the frame
// number's format; a plain start has no render problem; the usage text
// must name the program. A crash, undefined behaviour or a broken promise is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/video_format.h"

namespace {

// Inputs above this many bytes are skipped, and words after the first
// kMaxWords: longer inputs only repeat what shorter ones reach.
constexpr size_t kMaxInputBytes = 4096;
constexpr size_t kMaxWords = 64;

void Check(bool promise) {
    if (!promise) std::abort();
}

// The name holds exactly one '%', that of the frame number's field.
bool SafeFrameFormat(const std::string& name) {
    const size_t percent = name.find('%');
    return percent != std::string::npos && name.compare(percent, 4, kRenderFrameNumberField) == 0 &&
           name.find('%', percent + 1) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInputBytes) return 0;
    std::vector<std::string> words(1);
    for (size_t i = 0; i < size && words.size() <= kMaxWords; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0' || c == '\n') {
            words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    argv.push_back(nullptr);
    const CommandLine parsed = ParseCommandLine(static_cast<int>(words.size()), argv.data());

    switch (parsed.action) {
        case CommandLine::Action::Render: {
            Check(parsed.problem.empty() && parsed.badArgument.empty());
            Check(parsed.renderFrames >= 1 && parsed.renderFrames <= kMaxRenderFrames);
            Check(parsed.renderWidth >= kMinRenderSide && parsed.renderWidth <= kMaxRenderSide);
            Check(parsed.renderHeight >= kMinRenderSide && parsed.renderHeight <= kMaxRenderSide);
            VideoFormat format;
            if (parsed.renderToPngs) {
                Check(SafeFrameFormat(parsed.renderOutput));
                Check(NameExtension(parsed.renderOutput) == ".png");
            } else {
                Check(VideoFormatForName(parsed.renderOutput, &format));
            }
            break;
        }
        case CommandLine::Action::Run:
            Check(parsed.problem.empty());
            break;
        case CommandLine::Action::Misuse:
        case CommandLine::Action::Help:
        case CommandLine::Action::Version:
            break;
    }
    // The '+' lines are what the words said, never more.
    size_t lineBytes = 0;
    for (const std::string& line : parsed.consoleLines) lineBytes += line.size();
    Check(lineBytes <= size);
    Check(UsageText(argv[0]).find(argv[0]) != std::string::npos);
    return 0;
}
