// The video module: VideoStream through FFmpeg's libraries. Built as
// uzovar-video.so and opened by app/video_module.cpp; only its entry point
// is visible outside it.

#include <cstring>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "app/video_module_interface.h"

namespace {

// Quality of the lossy encoders: constant-quality modes, picked so that a
// clip of the surfaces looks like the window without growing huge.
constexpr char kH264Quality[] = "18";  // x264 "crf"
constexpr char kVp9Quality[] = "24";   // libvpx "crf" with no bit-rate target
// MPEG-4 part 2 and VP8 take a bit rate: this many bits per pixel and frame.
constexpr double kBitsPerPixelFrame = 0.3;
// Keyframes at least this often, in frames, so that players can seek.
constexpr int kKeyframeInterval = 120;

// The buffer starts zeroed, so the text is terminated whatever av_strerror does with the code.
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Hundredths of a second a GIF frame is shown: the rate's, but at least
// the shortest time players keep.
constexpr int kGifShortestHundredths = 2;
// Rounds to the nearest hundredth, then applies the minimum: 30 frames a second gives 115 / 30 =
// 3, 60 gives 130 / 60 = 2, and 240 gives 220 / 240 = 0, raised to 2. The rate must be above zero,
// as it is the divisor.
int GifFrameHundredths(int framesPerSecond) {
    const int hundredths = (100 + framesPerSecond / 2) / framesPerSecond;
    return hundredths < kGifShortestHundredths ? kGifShortestHundredths : hundredths;
}

// Expects one Open, then the frames, then one Finish. MP4 and WebM pictures go through AddFrame; a
// GIF's go out through Scale and come back as indices through AddPalettedFrame. A step that fails
// just returns false and leaves what it allocated in the members for the destructor to free.
class FfmpegVideoStream : public VideoStream {
  public:
    // Also runs on a stream that was never opened, such as the probe LoadVideoModule makes, or
    // whose Open stopped halfway. The free functions accept null pointers; only reading
    // container_->pb needs the check.
    ~FfmpegVideoStream() override {
        sws_freeContext(scale_);
        av_packet_free(&packet_);
        av_frame_free(&rgb_);
        av_frame_free(&frame_);
        avcodec_free_context(&codec_);
        if (container_ != nullptr) {
            // Still open only when Finish did not get as far as closing it.
            if (container_->pb != nullptr) avio_closep(&container_->pb);
            avformat_free_context(container_);
        }
    }

    bool Open(const std::string& path, VideoFormat format, const char* container, int width,
              int height, int framesPerSecond, std::string* error) override;
    std::string CodecName() const override { return codecName_; }
    bool AddFrame(const unsigned char* rgb, int width, int height, bool bottomUp,
                  std::string* error) override;
    bool Scale(const unsigned char* rgb, int width, int height, bool bottomUp, unsigned char* out,
               std::string* error) override;
    bool AddPalettedFrame(const uint8_t* indices, const uint32_t* colours,
                          std::string* error) override;
    bool Finish(std::string* error) override;

  private:
    bool ScaleInto(AVFrame* target, const unsigned char* rgb, int width, int height, bool bottomUp,
                   std::string* error);
    bool EncodeFrame(bool flush, std::string* error);

    std::string path_;
    std::string codecName_;
    int width_ = 0;
    int height_ = 0;
    // Frames encoded so far, which is also the next frame's pts, because the encoder's time base
    // is one frame long.
    int64_t frames_ = 0;
    AVFormatContext* container_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    // Owned by container_ and freed with it, so the destructor does not free it separately.
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;  // the encoder's picture
    // Allocated for GIF alone, so the frame methods also test it to tell which kind of video is
    // open.
    AVFrame* rgb_ = nullptr;    // a GIF frame scaled, before its palette
    AVPacket* packet_ = nullptr;
    // Kept between frames, so that pictures of an unchanging size reuse one context.
    SwsContext* scale_ = nullptr;
};

// Sets up the container, the encoder and the frame buffers before it opens the file, so a missing
// encoder or a refused setting fails without touching the disk. Call it once per stream: the
// pointers it allocates replace the members without freeing earlier ones.
bool FfmpegVideoStream::Open(const std::string& path, VideoFormat format, const char* container,
                             int width, int height, int framesPerSecond, std::string* error) {
    // The libraries' own chatter (encoder statistics) stays off the
    // terminal; their errors come back through the results.
    av_log_set_level(AV_LOG_QUIET);
    path_ = path;
    width_ = width;
    height_ = height;
    const bool gif = format == VideoFormat::Gif;
    int result = avformat_alloc_output_context2(&container_, nullptr, container, path.c_str());
    if (result < 0 || container_ == nullptr) {
        *error = std::string("this FFmpeg cannot write ") + container + ": " + AvError(result);
        return false;
    }

    // The preferred encoder of each format, then the one every FFmpeg has.
    const AVCodec* codec = nullptr;
    switch (format) {
        case VideoFormat::Mp4:
            codec = avcodec_find_encoder_by_name("libx264");
            if (codec == nullptr) codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
            break;
        case VideoFormat::WebM:
            codec = avcodec_find_encoder_by_name("libvpx-vp9");
            if (codec == nullptr) codec = avcodec_find_encoder_by_name("libvpx");
            break;
        case VideoFormat::Gif:
            codec = avcodec_find_encoder(AV_CODEC_ID_GIF);
            break;
    }
    if (codec == nullptr) {
        *error = std::string("this FFmpeg has no encoder for ") + container;
        return false;
    }
    codecName_ = codec->name;

    // The four results are checked together; whichever of them succeeded stay in the members and
    // are freed by the destructor.
    codec_ = avcodec_alloc_context3(codec);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    stream_ = avformat_new_stream(container_, nullptr);
    if (codec_ == nullptr || frame_ == nullptr || packet_ == nullptr || stream_ == nullptr) {
        *error = "out of memory";
        return false;
    }
    AVCodecContext* c = codec_;
    c->width = width_;
    c->height = height_;
    // GIF counts a frame's time in hundredths of a second, and players show
    // a frame of less than two for longer: a GIF plays at most 50 frames a
    // second.
    c->time_base =
        gif ? AVRational{GifFrameHundredths(framesPerSecond), 100} : AVRational{1, framesPerSecond};
    c->framerate = AVRational{framesPerSecond, 1};
    // PAL8 holds one index per pixel in data[0] and the palette in data[1], which AddPalettedFrame
    // fills. YUV420P stores colour at half the width and height, which is why the sides are even.
    c->pix_fmt = gif ? AV_PIX_FMT_PAL8 : AV_PIX_FMT_YUV420P;
    if (!gif) c->gop_size = kKeyframeInterval;
    const std::string name = codecName_;
    if (name == "libx264") {
        av_opt_set(c->priv_data, "preset", "veryfast", 0);
        av_opt_set(c->priv_data, "crf", kH264Quality, 0);
    } else if (name == "libvpx-vp9") {
        av_opt_set(c->priv_data, "deadline", "realtime", 0);
        av_opt_set(c->priv_data, "cpu-used", "8", 0);
        av_opt_set(c->priv_data, "row-mt", "1", 0);
        av_opt_set(c->priv_data, "crf", kVp9Quality, 0);
        // A zero bit rate is what makes libvpx-vp9 treat "crf" as constant quality; with a target
        // set, it would only bound the quality.
        c->bit_rate = 0;
    } else if (!gif) {
        if (name == "libvpx") av_opt_set(c->priv_data, "deadline", "realtime", 0);
        // 640x480 at 30 frames a second gives 0.3 * 640 * 480 * 30 = 2764800 bits a second. The
        // double comes first, so the whole product is computed in floating point; in int, large
        // sizes at high rates would overflow.
        c->bit_rate = static_cast<int64_t>(kBitsPerPixelFrame * width_ * height_ * framesPerSecond);
    }
    // Containers with this flag, MP4 among them, keep the encoder's headers in the file header
    // instead of in the packets. The encoder reads the flag when it opens, so it must be set
    // before avcodec_open2.
    if (container_->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    result = avcodec_open2(c, codec, nullptr);
    if (result < 0) {
        *error = "cannot start the " + name + " encoder: " + AvError(result);
        return false;
    }
    // Only a wish: avformat_write_header may put another time base in the stream, so EncodeFrame
    // converts each packet's times.
    stream_->time_base = c->time_base;
    stream_->avg_frame_rate = c->framerate;
    // Has to follow avcodec_open2, since the encoder's global headers exist only from then on and
    // are copied here for the muxer.
    result = avcodec_parameters_from_context(stream_->codecpar, c);
    if (result < 0) {
        *error = "cannot set up the video stream: " + AvError(result);
        return false;
    }

    // av_frame_get_buffer works out the planes from these three fields, so they are set first; the
    // 0 lets it choose the row alignment, and rows may therefore be padded.
    frame_->format = c->pix_fmt;
    frame_->width = width_;
    frame_->height = height_;
    result = av_frame_get_buffer(frame_, 0);
    if (result < 0) {
        *error = "out of memory for a frame: " + AvError(result);
        return false;
    }
    if (gif) {
        rgb_ = av_frame_alloc();
        if (rgb_ == nullptr) {
            *error = "out of memory";
            return false;
        }
        rgb_->format = AV_PIX_FMT_RGB24;
        rgb_->width = width_;
        rgb_->height = height_;
        result = av_frame_get_buffer(rgb_, 0);
        if (result < 0) {
            *error = "out of memory for a frame: " + AvError(result);
            return false;
        }
    }

    // From here on a failure can leave a file behind; removing it is up to the caller.
    result = avio_open(&container_->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (result < 0) {
        *error = "cannot write " + path + ": " + AvError(result);
        return false;
    }
    result = avformat_write_header(container_, nullptr);
    if (result < 0) {
        *error = "cannot write " + path + ": " + AvError(result);
        return false;
    }
    return true;
}

// Converts a picture to the target's pixel format at the video's size, for both AddFrame (into
// frame_) and Scale (into rgb_). A null target means Open has not got as far as allocating it.
bool FfmpegVideoStream::ScaleInto(AVFrame* target, const unsigned char* rgb, int width, int height,
                                  bool bottomUp, std::string* error) {
    if (target == nullptr) {
        *error = "no video is open";
        return false;
    }
    // Returns the same context when sizes and formats match the last call, else frees it and makes
    // a new one, so the result must replace scale_.
    scale_ = sws_getCachedContext(scale_, width, height, AV_PIX_FMT_RGB24, width_, height_,
                                  static_cast<AVPixelFormat>(target->format), SWS_BILINEAR, nullptr,
                                  nullptr, nullptr);
    if (scale_ == nullptr) {
        *error =
            "cannot convert a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
        return false;
    }
    const int stride = 3 * width;
    // A bottom-up picture is read from its last row with a negative stride, which flips it without
    // a copy. For 4x3 pixels the stride is 12: reading starts at byte 24 and steps by -12 through
    // 12 to 0.
    const uint8_t* source[1] = {bottomUp ? rgb + static_cast<size_t>(height - 1) * stride : rgb};
    const int sourceStride[1] = {bottomUp ? -stride : stride};
    // The encoder may still hold a reference to the buffer of an earlier frame. This gives the
    // target a buffer of its own in that case; writing without it would change pixels not yet
    // encoded.
    const int result = av_frame_make_writable(target);
    if (result < 0) {
        *error = "out of memory for a frame: " + AvError(result);
        return false;
    }
    sws_scale(scale_, source, sourceStride, 0, height, target->data, target->linesize);
    return true;
}

bool FfmpegVideoStream::AddFrame(const unsigned char* rgb, int width, int height, bool bottomUp,
                                 std::string* error) {
    if (rgb_ != nullptr) {
        *error = "a GIF takes paletted frames";
        return false;
    }
    if (!ScaleInto(frame_, rgb, width, height, bottomUp, error)) return false;
    // Set before encoding, while frames_ goes up only after success, so the times run 0, 1, 2
    // without gaps.
    frame_->pts = frames_;
    if (!EncodeFrame(false, error)) return false;
    ++frames_;
    return true;
}

bool FfmpegVideoStream::Scale(const unsigned char* rgb, int width, int height, bool bottomUp,
                              unsigned char* out, std::string* error) {
    if (rgb_ == nullptr) {
        *error = "only a GIF's frames are scaled on their own";
        return false;
    }
    if (!ScaleInto(rgb_, rgb, width, height, bottomUp, error)) return false;
    // The frame's rows can be padded to linesize, but the caller's are packed, so they are copied
    // one by one. `out` must hold 3 * width_ * height_ bytes.
    const size_t row = static_cast<size_t>(3) * width_;
    for (int y = 0; y < height_; ++y) {
        std::memcpy(out + y * row, rgb_->data[0] + static_cast<size_t>(y) * rgb_->linesize[0], row);
    }
    return true;
}

// Copies the indices and the palette into frame_ and encodes it. The picture must already be at
// the video's size, as nothing is scaled here.
bool FfmpegVideoStream::AddPalettedFrame(const uint8_t* indices, const uint32_t* colours,
                                         std::string* error) {
    if (rgb_ == nullptr) {
        *error = "only a GIF takes paletted frames";
        return false;
    }
    const int result = av_frame_make_writable(frame_);
    if (result < 0) {
        *error = "out of memory for a frame: " + AvError(result);
        return false;
    }
    for (int y = 0; y < height_; ++y) {
        std::memcpy(frame_->data[0] + static_cast<size_t>(y) * frame_->linesize[0],
                    indices + static_cast<size_t>(y) * width_, width_);
    }
    // The palette travels with each frame, so it is written every time: 256 entries of 4 bytes,
    // 1024 in all. PAL8 takes them as native 32-bit values, the same 0xAARRGGBB the caller passes.
    std::memcpy(frame_->data[1], colours, kPaletteColours * sizeof(uint32_t));
    frame_->pts = frames_;
    if (!EncodeFrame(false, error)) return false;
    ++frames_;
    return true;
}

// Sends one frame, then writes out every packet the encoder has ready, which may be none while it
// looks ahead, or several. Draining it fully each time leaves it ready to accept the next frame.
bool FfmpegVideoStream::EncodeFrame(bool flush, std::string* error) {
    // A null frame tells the encoder that the input has ended; it takes no frames after that, so
    // only Finish flushes.
    int result = avcodec_send_frame(codec_, flush ? nullptr : frame_);
    if (result < 0) {
        *error = "the " + codecName_ + " encoder refused a frame: " + AvError(result);
        return false;
    }
    for (;;) {
        result = avcodec_receive_packet(codec_, packet_);
        // EAGAIN means the encoder wants another frame before it gives more, EOF that a flush has
        // handed over its last packet. Both are normal ends.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) {
            *error = "the " + codecName_ + " encoder failed: " + AvError(result);
            return false;
        }
        // For example, pts 3 at 1/30 second becomes 1536 if the muxer chose 1/15360.
        av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        // Takes over the packet's data and leaves packet_ blank, also on failure, so the loop can
        // reuse it without an unref.
        result = av_interleaved_write_frame(container_, packet_);
        if (result < 0) {
            *error = "cannot write " + path_ + ": " + AvError(result);
            return false;
        }
    }
}

// The order matters: the delayed packets must be in the file before the trailer, which describes
// them, and the trailer needs the file still open.
bool FfmpegVideoStream::Finish(std::string* error) {
    if (container_ == nullptr || container_->pb == nullptr) {
        *error = "no video is open";
        return false;
    }
    if (!EncodeFrame(true, error)) return false;
    int result = av_write_trailer(container_);
    if (result < 0) {
        *error = "cannot write " + path_ + ": " + AvError(result);
        return false;
    }
    // Closing writes out bytes still buffered, so a full disk may show up only here. It also sets
    // pb to null, which keeps the destructor from closing it again and makes a second Finish
    // report that no video is open.
    result = avio_closep(&container_->pb);
    if (result < 0) {
        *error = "cannot write " + path_ + ": " + AvError(result);
        return false;
    }
    return true;
}

}  // namespace

// C linkage keeps the name unmangled, so that dlsym finds it as kVideoModuleEntryName; the two
// must stay the same. The version is compared before any object is made, so a mismatched program
// never gets one whose virtual methods may differ.
extern "C" __attribute__((visibility("default"))) VideoStream* UzovarVideoModuleNewStream(
    int interfaceVersion) {
    if (interfaceVersion != kVideoModuleInterfaceVersion) return nullptr;
    return new FfmpegVideoStream;
}
