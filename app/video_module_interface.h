#pragma once
// What the program and its video module (uzovar-video.so, which holds
// everything that needs FFmpeg's libraries) share. The program opens the
// module only when a video is first written, so a run that records none
// never loads FFmpeg and the codecs it pulls in.
//
// Both sides are built together from this header: a module of another
// build is refused by its interface version, which must change whenever
// anything here does.

#include <cstdint>
#include <string>

#include "app/video_format.h"

// The interface version the module's entry point is called with.
constexpr int kVideoModuleInterfaceVersion = 1;
// The module's entry point: returns a new stream (the caller owns and
// deletes it) when it was built with `interfaceVersion`, else nullptr.
constexpr char kVideoModuleEntryName[] = "UzovarVideoModuleNewStream";

// One video stream written into one file through FFmpeg: the container,
// the encoder and the picture scaler. The file's name, its temporary place
// and a GIF's palette are the program's (see video_encoder.h).
class VideoStream {
  public:
    // Palette entries of a paletted (GIF) frame.
    static constexpr int kPaletteColours = 256;

    virtual ~VideoStream() = default;

    // Starts writing `path` as `format` (`container` its muxer's name),
    // width x height pixels (even), `framesPerSecond` frames a second.
    // False with *error set when it cannot; the file may then exist.
    virtual bool Open(const std::string& path, VideoFormat format, const char* container, int width,
                      int height, int framesPerSecond, std::string* error) = 0;
    // The encoder's name ("libx264", "mpeg4", "libvpx-vp9", "gif"), once open.
    virtual std::string CodecName() const = 0;

    // Scales an 8-bit RGB picture (rows packed, bottom row first when
    // `bottomUp`) to the video's size and encodes it as the next frame of
    // an MP4 or WebM video.
    virtual bool AddFrame(const unsigned char* rgb, int width, int height, bool bottomUp,
                          std::string* error) = 0;
    // Scales a picture as AddFrame does into *out: RGB at the video's size,
    // rows packed, top row first (a GIF frame before its palette).
    virtual bool Scale(const unsigned char* rgb, int width, int height, bool bottomUp,
                       unsigned char* out, std::string* error) = 0;
    // Encodes the next frame of a GIF: one palette entry a pixel (rows
    // packed, top first) and kPaletteColours entries 0xAARRGGBB.
    virtual bool AddPalettedFrame(const uint8_t* indices, const uint32_t* colours,
                                  std::string* error) = 0;

    // The encoder's last frames, the file's index, and the file closed.
    virtual bool Finish(std::string* error) = 0;
};

// The entry point's type.
using VideoModuleNewStream = VideoStream* (*)(int interfaceVersion);
