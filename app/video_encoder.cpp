/*
 * Encodes a clip into a temporary file and gives it its final name only when it is complete. Open
 * checks the limits and prepares a stream, AddFrame feeds it, and Close finishes and renames,
 * while Abandon removes what a failed or unfinished clip left. A GIF takes two passes: its frames
 * are reduced to 16-bit colours, counted and spooled to disk, and only Close builds the one
 * palette and encodes them.
 */
#include "app/video_encoder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/video_module.h"
#include "support/atomic_file.h"

static_assert(ClipPalette::kColours == VideoStream::kPaletteColours,
              "a GIF frame's palette is the clip's");

namespace {

// Clears the lowest bit, so 641 becomes 640; Open refuses sides below 2, so the result is never 0
// there.
int Even(int n) {
    return n & ~1;
}

}  // namespace

VideoEncoder::VideoEncoder() = default;

VideoEncoder::~VideoEncoder() {
    Abandon();
}

bool VideoEncoder::IsOpen() const {
    return stream_ != nullptr;
}

bool VideoEncoder::Open(const std::string& path, VideoFormat format, int width, int height,
                        int framesPerSecond, std::string* error) {
    Abandon();
    if (width < 2 || height < 2 || width > kMaxSide || height > kMaxSide) {
        *error = "a video is 2x2 to " + std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide) +
                 " pixels, not " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    if (framesPerSecond < kMinFramesPerSecond || framesPerSecond > kMaxFramesPerSecond) {
        *error = "a video has " + std::to_string(kMinFramesPerSecond) + " to " +
                 std::to_string(kMaxFramesPerSecond) + " frames a second";
        return false;
    }
    // No file has been opened here yet, so a failure needs no Abandon; one in OpenStream may leave
    // a spool file and does.
    stream_ = NewVideoStream(error);
    if (!stream_) return false;
    path_ = path;
    temporaryPath_ = TemporaryPathFor(path);
    format_ = format;
    width_ = Even(width);
    height_ = Even(height);
    framesPerSecond_ = framesPerSecond;
    frames_ = 0;
    palette_ = ClipPalette();
    if (!OpenStream(error)) {
        Abandon();
        return false;
    }
    return true;
}

bool VideoEncoder::OpenStream(std::string* error) {
    if (format_ == VideoFormat::Gif) {
        // The frames wait in a spool file until the clip, and so its
        // palette, is complete.
        spoolPath_ = TemporaryPathFor(path_ + ".frames");
        // Opened for both writing and reading, as EncodeSpooledGif reads the frames back through
        // the same handle.
        spool_ = std::fopen(spoolPath_.c_str(), "w+b");
        if (spool_ == nullptr) {
            *error = "cannot write " + spoolPath_ + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!stream_->Open(temporaryPath_, format_, VideoContainerName(format_), width_, height_,
                       framesPerSecond_, error)) {
        return false;
    }
    codecName_ = stream_->CodecName();
    return true;
}

bool VideoEncoder::AddFrame(const unsigned char* rgb, int width, int height, bool bottomUp,
                            std::string* error) {
    if (!stream_) {
        *error = "no video is open";
        return false;
    }
    if (rgb == nullptr || width < 1 || height < 1) {
        *error = "an empty picture";
        return false;
    }
    if (format_ == VideoFormat::Gif) {
        // Every spooled frame must have the size fixed by Open, whatever the picture's own,
        // because the spool holds no frame headers and is read back in equal blocks.
        scaled_.resize(static_cast<size_t>(3) * width_ * height_);
        if (!stream_->Scale(rgb, width, height, bottomUp, scaled_.data(), error)) return false;
        return SpoolGifFrame(error);
    }
    if (!stream_->AddFrame(rgb, width, height, bottomUp, error)) return false;
    ++frames_;
    return true;
}

bool VideoEncoder::SpoolGifFrame(std::string* error) {
    reduced_.resize(static_cast<size_t>(width_) * height_);
    const unsigned char* in = scaled_.data();
    for (uint16_t& out : reduced_) {
        out = ClipPalette::Reduce(in[0], in[1], in[2]);
        in += 3;
    }
    palette_.Count(reduced_.data(), reduced_.size());
    // Two bytes a pixel: a 640x480 frame takes 614,400 bytes in the spool, against 921,600 as RGB.
    if (std::fwrite(reduced_.data(), sizeof reduced_[0], reduced_.size(), spool_) !=
        reduced_.size()) {
        *error = "cannot write " + spoolPath_ + ": " + std::strerror(errno);
        return false;
    }
    ++frames_;
    return true;
}

bool VideoEncoder::EncodeSpooledGif(std::string* error) {
    std::vector<uint32_t> colours;
    std::vector<uint8_t> paletteIndex;
    palette_.Build(&colours, &paletteIndex);
    // C requires a flush or a seek between writing and reading one stream; the flush also brings
    // out a write error still held back by the buffer.
    if (std::fflush(spool_) != 0 || std::fseek(spool_, 0, SEEK_SET) != 0) {
        *error = "cannot read " + spoolPath_ + " back: " + std::strerror(errno);
        return false;
    }
    reduced_.resize(static_cast<size_t>(width_) * height_);
    indices_.resize(reduced_.size());
    for (int n = 0; n < frames_; ++n) {
        if (std::fread(reduced_.data(), sizeof reduced_[0], reduced_.size(), spool_) !=
            reduced_.size()) {
            *error = "cannot read " + spoolPath_ + " back";
            return false;
        }
        // The reduced colour itself is the subscript, so this is one table lookup per pixel.
        for (size_t i = 0; i < reduced_.size(); ++i) indices_[i] = paletteIndex[reduced_[i]];
        if (!stream_->AddPalettedFrame(indices_.data(), colours.data(), error)) return false;
    }
    return true;
}

bool VideoEncoder::Close(std::string* error) {
    if (!stream_) {
        *error = "no video is open";
        return false;
    }
    bool ok = frames_ > 0;
    if (!ok) *error = "no frames to write";
    if (ok && format_ == VideoFormat::Gif) ok = EncodeSpooledGif(error);
    if (ok) ok = stream_->Finish(error);
    // Renaming comes last, so until then a file already at path_ is left alone and a failure only
    // costs the temporary one.
    if (ok && std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        *error = "cannot rename " + temporaryPath_ + " to " + path_ + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        Abandon();
        return false;
    }
    stream_.reset();
    if (spool_ != nullptr) {
        std::fclose(spool_);
        spool_ = nullptr;
        unlink(spoolPath_.c_str());
    }
    return true;
}

void VideoEncoder::Abandon() {
    // After a successful Close neither is set, so the destructor stops here and does not unlink by
    // the old temporary names.
    if (!stream_ && spool_ == nullptr) return;
    stream_.reset();
    if (spool_ != nullptr) {
        std::fclose(spool_);
        spool_ = nullptr;
    }
    if (!spoolPath_.empty()) unlink(spoolPath_.c_str());
    if (!temporaryPath_.empty()) unlink(temporaryPath_.c_str());
    spoolPath_.clear();
}
