// Reads video files back with FFmpeg's own tools (ffprobe, ffmpeg), for the
// tests of the videos the program writes: what a player would find.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

struct ProbedVideo {
    bool ok = false;
    std::string output;     // ffprobe's whole answer, for failure messages
    std::string container;  // "mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm", "gif"
    std::string codec;      // "h264", "vp9", "gif"
    int width = 0;
    int height = 0;
    int frames = 0;          // frames decoded
    double seconds = 0.0;    // the container's duration
};

// The text a command writes to standard output.
inline std::string CommandOutput(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    pclose(pipe);
    return text;
}

inline std::string ShellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The value after "key=" on a line of ffprobe's flat output.
inline std::string ProbeValue(const std::string& output, const std::string& key) {
    const std::string needle = key + "=";
    size_t at = output.find("\n" + needle);
    if (at == std::string::npos && output.compare(0, needle.size(), needle) == 0) {
        at = 0;
    } else if (at != std::string::npos) {
        ++at;
    } else {
        return std::string();
    }
    const size_t start = at + needle.size();
    std::string value = output.substr(start, output.find('\n', start) - start);
    if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

inline ProbedVideo ProbeVideo(const std::string& path) {
    ProbedVideo video;
    video.output = CommandOutput(
        "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
        "stream=codec_name,width,height,nb_read_frames:format=format_name,duration -of flat "
        + ShellQuoted(path) + " 2>&1");
    video.container = ProbeValue(video.output, "format.format_name");
    video.codec = ProbeValue(video.output, "streams.stream.0.codec_name");
    video.width = std::atoi(ProbeValue(video.output, "streams.stream.0.width").c_str());
    video.height = std::atoi(ProbeValue(video.output, "streams.stream.0.height").c_str());
    video.frames = std::atoi(ProbeValue(video.output, "streams.stream.0.nb_read_frames").c_str());
    video.seconds = std::atof(ProbeValue(video.output, "format.duration").c_str());
    video.ok = !video.codec.empty() && video.width > 0;
    return video;
}

// Frame `index` (from 0) of the video decoded to 8-bit RGB, rows top down;
// empty when it cannot be decoded.
inline std::vector<unsigned char> DecodeVideoFrame(const std::string& path, int index) {
    const std::string text = CommandOutput(
        "ffmpeg -v error -i " + ShellQuoted(path) + " -vf " +
        ShellQuoted("select=eq(n\\," + std::to_string(index) + ")") +
        " -frames:v 1 -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
    return std::vector<unsigned char>(text.begin(), text.end());
}

// The mean difference of two pictures' bytes; a large number when their
// sizes differ.
inline double MeanDifference(const std::vector<unsigned char>& a,
                             const std::vector<unsigned char>& b) {
    if (a.size() != b.size() || a.empty()) return 1e9;
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - b[i]);
    return sum / static_cast<double>(a.size());
}
