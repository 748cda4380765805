/*
 * Maps a file name to a format by comparing its lower-cased extension with three known ones, and a
 * format back to the name its muxer goes by.
 */
#include "app/video_format.h"

const char kVideoExtensionsText[] = ".mp4, .webm or .gif";

std::string NameExtension(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = name.find_last_of('.');
    // Catches a dot in a folder's name as well as a leading one: "a.b/clip" has start 4 and dot 1.
    if (dot == std::string::npos || dot <= start) return std::string();
    std::string extension = name.substr(dot);
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension;
}

bool VideoFormatForName(const std::string& name, VideoFormat* format) {
    const std::string extension = NameExtension(name);
    if (extension == ".mp4") {
        *format = VideoFormat::Mp4;
    } else if (extension == ".webm") {
        *format = VideoFormat::WebM;
    } else if (extension == ".gif") {
        *format = VideoFormat::Gif;
    } else {
        // *format keeps its earlier value here, so callers must test the result first.
        return false;
    }
    return true;
}

const char* VideoContainerName(VideoFormat format) {
    switch (format) {
        case VideoFormat::Mp4:
            return "mp4";
        case VideoFormat::WebM:
            return "webm";
        case VideoFormat::Gif:
            return "gif";
    }
    return "";
}
