#pragma once
// Writes frames as one video file through FFmpeg's libraries, which live in
// the video module (see video_module.h), loaded by the first Open: MP4
// (H.264, else MPEG-4 part 2), WebM (VP9, else VP8) or GIF (a palette made
// from the whole clip). Every frame given is one video frame at the fixed rate given
// at Open. The file is written under a temporary name in its folder and
// renamed into place by Close, so a failed or abandoned video leaves no
// half-written file, and an older file of the name stays until then.
//
// One thread at a time; nothing here needs a GL context.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/video_format.h"
#include "app/video_palette.h"

class VideoStream;

class VideoEncoder {
  public:
    // Frame rates a video takes.
    static constexpr int kMinFramesPerSecond = 1;
    static constexpr int kMaxFramesPerSecond = 240;
    // The largest side a video takes (the encoders' own limits are higher).
    static constexpr int kMaxSide = 8192;

    VideoEncoder();
    // Abandons a video not closed.
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Starts the video `path` (its folder must exist) as `format`, width x
    // height pixels (odd sizes are rounded down to even ones, which the
    // encoders need), `framesPerSecond` frames a second. False, with *error
    // saying why and nothing left on disk, when it cannot (the video module
    // cannot be loaded among them).
    bool Open(const std::string& path, VideoFormat format, int width, int height,
              int framesPerSecond, std::string* error);
    bool IsOpen() const;

    // Adds one 8-bit RGB picture, rows packed, bottom row first when
    // `bottomUp` (as GL reads them); a picture of another size is scaled to
    // the video's. False, with *error set, when it cannot be written; the
    // video should then be abandoned.
    bool AddFrame(const unsigned char* rgb, int width, int height, bool bottomUp,
                  std::string* error);

    // Ends the video: the encoder's last frames, the file's index, and the
    // rename into place. False, with *error set and nothing left on disk,
    // when any of it fails.
    bool Close(std::string* error);
    // Stops without a file: the temporary files are removed.
    void Abandon();

    const std::string& Path() const { return path_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int FramesAdded() const { return frames_; }
    // The encoder's name ("libx264", "mpeg4", "libvpx-vp9", "gif"), once open.
    const std::string& CodecName() const { return codecName_; }

  private:
    bool OpenStream(std::string* error);
    bool SpoolGifFrame(std::string* error);
    bool EncodeSpooledGif(std::string* error);

    std::unique_ptr<VideoStream> stream_;
    std::string path_;
    std::string temporaryPath_;
    std::string spoolPath_;
    FILE* spool_ = nullptr;
    VideoFormat format_ = VideoFormat::Mp4;
    int width_ = 0;
    int height_ = 0;
    int framesPerSecond_ = 0;
    int frames_ = 0;
    std::string codecName_;
    std::vector<unsigned char> scaled_;  // a GIF frame at the video's size
    std::vector<uint16_t> reduced_;      // a GIF frame at 5 bits per channel
    std::vector<uint8_t> indices_;       // a GIF frame in its palette
    ClipPalette palette_;
};
