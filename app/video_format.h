#pragma once
// Which kind of video a file name asks for: the file's extension decides
// (upper or lower case alike).

#include <string>

enum class VideoFormat {
    Mp4,   // H.264 where that encoder is built in, else MPEG-4 part 2
    WebM,  // VP9 where that encoder is built in, else VP8
    Gif,   // one palette made from the whole clip
};

// The extensions VideoFormatForName takes, for messages: ".mp4, .webm or .gif".
extern const char kVideoExtensionsText[];

// The extension of the last component of `name`, from its last dot,
// lower-cased (".mp4"); empty when that component has no dot after its
// first character (a hidden file's leading dot is not an extension).
std::string NameExtension(const std::string& name);

// True, with *format set, when `name` ends in one of the video extensions.
bool VideoFormatForName(const std::string& name, VideoFormat* format);

// The format's container as the muxer names it: "mp4", "webm", "gif".
const char* VideoContainerName(VideoFormat format);
