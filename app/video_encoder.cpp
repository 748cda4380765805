#include "app/video_encoder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "support/atomic_file.h"

namespace {

// Quality of the lossy encoders: constant-quality modes, picked so that a
// clip of the surfaces looks like the window without growing huge.
constexpr char kH264Quality[] = "18";  // x264 "crf"
constexpr char kVp9Quality[] = "24";   // libvpx "crf" with no bit-rate target
// MPEG-4 part 2 and VP8 take a bit rate: this many bits per pixel and frame.
constexpr double kBitsPerPixelFrame = 0.3;
// Keyframes at least this often, in frames, so that players can seek.
constexpr int kKeyframeInterval = 120;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

int Even(int n) {
    return n & ~1;
}

// Hundredths of a second a GIF frame is shown: the rate's, but at least
// the shortest time players keep.
constexpr int kGifShortestHundredths = 2;
int GifFrameHundredths(int framesPerSecond) {
    const int hundredths = (100 + framesPerSecond / 2) / framesPerSecond;
    return hundredths < kGifShortestHundredths ? kGifShortestHundredths : hundredths;
}

}  // namespace

struct VideoEncoder::Streams {
    AVFormatContext* container = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;     // the encoder's picture
    AVFrame* gifRgb = nullptr;    // a GIF frame scaled, before its palette
    AVPacket* packet = nullptr;
    SwsContext* scale = nullptr;
    std::vector<uint32_t> palette;
    std::vector<uint8_t> paletteIndex;

    ~Streams() {
        sws_freeContext(scale);
        av_packet_free(&packet);
        av_frame_free(&gifRgb);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (container != nullptr) {
            if (container->pb != nullptr) avio_closep(&container->pb);
            avformat_free_context(container);
        }
    }
};

VideoEncoder::VideoEncoder() = default;

VideoEncoder::~VideoEncoder() {
    Abandon();
}

bool VideoEncoder::IsOpen() const {
    return av_ != nullptr;
}

bool VideoEncoder::Open(const std::string& path, VideoFormat format, int width, int height,
                        int framesPerSecond, std::string* error) {
    Abandon();
    // The libraries' own chatter (encoder statistics) stays off the
    // terminal; their errors come back through the results.
    av_log_set_level(AV_LOG_QUIET);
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
    path_ = path;
    temporaryPath_ = TemporaryPathFor(path);
    format_ = format;
    width_ = Even(width);
    height_ = Even(height);
    framesPerSecond_ = framesPerSecond;
    frames_ = 0;
    palette_ = ClipPalette();
    av_.reset(new Streams);
    if (!OpenStream(error)) {
        Abandon();
        return false;
    }
    return true;
}

bool VideoEncoder::OpenStream(std::string* error) {
    Streams& av = *av_;
    const char* container = VideoContainerName(format_);
    int result = avformat_alloc_output_context2(&av.container, nullptr, container,
                                                temporaryPath_.c_str());
    if (result < 0 || av.container == nullptr) {
        *error = std::string("this FFmpeg cannot write ") + container + ": " + AvError(result);
        return false;
    }

    // The preferred encoder of each format, then the one every FFmpeg has.
    const AVCodec* codec = nullptr;
    switch (format_) {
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

    av.codec = avcodec_alloc_context3(codec);
    av.frame = av_frame_alloc();
    av.packet = av_packet_alloc();
    av.stream = avformat_new_stream(av.container, nullptr);
    if (av.codec == nullptr || av.frame == nullptr || av.packet == nullptr || av.stream == nullptr) {
        *error = "out of memory";
        return false;
    }
    AVCodecContext* c = av.codec;
    c->width = width_;
    c->height = height_;
    // GIF counts a frame's time in hundredths of a second, and players show
    // a frame of less than two for longer: a GIF plays at most 50 frames a
    // second.
    c->time_base = format_ == VideoFormat::Gif ? AVRational{GifFrameHundredths(framesPerSecond_), 100}
                                               : AVRational{1, framesPerSecond_};
    c->framerate = AVRational{framesPerSecond_, 1};
    c->pix_fmt = format_ == VideoFormat::Gif ? AV_PIX_FMT_PAL8 : AV_PIX_FMT_YUV420P;
    if (format_ != VideoFormat::Gif) c->gop_size = kKeyframeInterval;
    const std::string name = codecName_;
    if (name == "libx264") {
        av_opt_set(c->priv_data, "preset", "veryfast", 0);
        av_opt_set(c->priv_data, "crf", kH264Quality, 0);
    } else if (name == "libvpx-vp9") {
        av_opt_set(c->priv_data, "deadline", "realtime", 0);
        av_opt_set(c->priv_data, "cpu-used", "8", 0);
        av_opt_set(c->priv_data, "row-mt", "1", 0);
        av_opt_set(c->priv_data, "crf", kVp9Quality, 0);
        c->bit_rate = 0;
    } else if (format_ != VideoFormat::Gif) {
        if (name == "libvpx") av_opt_set(c->priv_data, "deadline", "realtime", 0);
        c->bit_rate = static_cast<int64_t>(kBitsPerPixelFrame * width_ * height_ * framesPerSecond_);
    }
    if (av.container->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    result = avcodec_open2(c, codec, nullptr);
    if (result < 0) {
        *error = "cannot start the " + name + " encoder: " + AvError(result);
        return false;
    }
    av.stream->time_base = c->time_base;
    av.stream->avg_frame_rate = c->framerate;
    result = avcodec_parameters_from_context(av.stream->codecpar, c);
    if (result < 0) {
        *error = "cannot set up the video stream: " + AvError(result);
        return false;
    }

    av.frame->format = c->pix_fmt;
    av.frame->width = width_;
    av.frame->height = height_;
    result = av_frame_get_buffer(av.frame, 0);
    if (result < 0) {
        *error = "out of memory for a frame: " + AvError(result);
        return false;
    }
    if (format_ == VideoFormat::Gif) {
        av.gifRgb = av_frame_alloc();
        if (av.gifRgb == nullptr) {
            *error = "out of memory";
            return false;
        }
        av.gifRgb->format = AV_PIX_FMT_RGB24;
        av.gifRgb->width = width_;
        av.gifRgb->height = height_;
        result = av_frame_get_buffer(av.gifRgb, 0);
        if (result < 0) {
            *error = "out of memory for a frame: " + AvError(result);
            return false;
        }
        // The frames wait in a spool file until the clip, and so its
        // palette, is complete.
        spoolPath_ = TemporaryPathFor(path_ + ".frames");
        spool_ = std::fopen(spoolPath_.c_str(), "w+b");
        if (spool_ == nullptr) {
            *error = "cannot write " + spoolPath_ + ": " + std::strerror(errno);
            return false;
        }
    }

    result = avio_open(&av.container->pb, temporaryPath_.c_str(), AVIO_FLAG_WRITE);
    if (result < 0) {
        *error = "cannot write " + temporaryPath_ + ": " + AvError(result);
        return false;
    }
    result = avformat_write_header(av.container, nullptr);
    if (result < 0) {
        *error = "cannot write " + temporaryPath_ + ": " + AvError(result);
        return false;
    }
    return true;
}

bool VideoEncoder::AddFrame(const unsigned char* rgb, int width, int height, bool bottomUp,
                            std::string* error) {
    if (!av_) {
        *error = "no video is open";
        return false;
    }
    if (rgb == nullptr || width < 1 || height < 1) {
        *error = "an empty picture";
        return false;
    }
    Streams& av = *av_;
    AVFrame* target = format_ == VideoFormat::Gif ? av.gifRgb : av.frame;
    av.scale = sws_getCachedContext(av.scale, width, height, AV_PIX_FMT_RGB24, width_, height_,
                                    static_cast<AVPixelFormat>(target->format), SWS_BILINEAR,
                                    nullptr, nullptr, nullptr);
    if (av.scale == nullptr) {
        *error = "cannot convert a " + std::to_string(width) + "x" + std::to_string(height) +
                 " picture";
        return false;
    }
    const int stride = 3 * width;
    const uint8_t* source[1] = {bottomUp ? rgb + static_cast<size_t>(height - 1) * stride : rgb};
    const int sourceStride[1] = {bottomUp ? -stride : stride};
    int result = av_frame_make_writable(target);
    if (result < 0) {
        *error = "out of memory for a frame: " + AvError(result);
        return false;
    }
    sws_scale(av.scale, source, sourceStride, 0, height, target->data, target->linesize);
    if (format_ == VideoFormat::Gif) return SpoolGifFrame(error);
    av.frame->pts = frames_;
    if (!EncodeFrame(false, error)) return false;
    ++frames_;
    return true;
}

bool VideoEncoder::SpoolGifFrame(std::string* error) {
    const AVFrame* picture = av_->gifRgb;
    reduced_.resize(static_cast<size_t>(width_) * height_);
    uint16_t* out = reduced_.data();
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = picture->data[0] + static_cast<size_t>(y) * picture->linesize[0];
        for (int x = 0; x < width_; ++x, row += 3) *out++ = ClipPalette::Reduce(row[0], row[1], row[2]);
    }
    palette_.Count(reduced_.data(), reduced_.size());
    if (std::fwrite(reduced_.data(), sizeof reduced_[0], reduced_.size(), spool_) !=
        reduced_.size()) {
        *error = "cannot write " + spoolPath_ + ": " + std::strerror(errno);
        return false;
    }
    ++frames_;
    return true;
}

bool VideoEncoder::EncodeSpooledGif(std::string* error) {
    Streams& av = *av_;
    palette_.Build(&av.palette, &av.paletteIndex);
    if (std::fflush(spool_) != 0 || std::fseek(spool_, 0, SEEK_SET) != 0) {
        *error = "cannot read " + spoolPath_ + " back: " + std::strerror(errno);
        return false;
    }
    reduced_.resize(static_cast<size_t>(width_) * height_);
    for (int n = 0; n < frames_; ++n) {
        if (std::fread(reduced_.data(), sizeof reduced_[0], reduced_.size(), spool_) !=
            reduced_.size()) {
            *error = "cannot read " + spoolPath_ + " back";
            return false;
        }
        const int result = av_frame_make_writable(av.frame);
        if (result < 0) {
            *error = "out of memory for a frame: " + AvError(result);
            return false;
        }
        const uint16_t* in = reduced_.data();
        for (int y = 0; y < height_; ++y) {
            uint8_t* row = av.frame->data[0] + static_cast<size_t>(y) * av.frame->linesize[0];
            for (int x = 0; x < width_; ++x) row[x] = av.paletteIndex[*in++];
        }
        std::memcpy(av.frame->data[1], av.palette.data(), av.palette.size() * sizeof(uint32_t));
        av.frame->pts = n;
        if (!EncodeFrame(false, error)) return false;
    }
    return true;
}

bool VideoEncoder::EncodeFrame(bool flush, std::string* error) {
    Streams& av = *av_;
    int result = avcodec_send_frame(av.codec, flush ? nullptr : av.frame);
    if (result < 0) {
        *error = "the " + codecName_ + " encoder refused a frame: " + AvError(result);
        return false;
    }
    for (;;) {
        result = avcodec_receive_packet(av.codec, av.packet);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) {
            *error = "the " + codecName_ + " encoder failed: " + AvError(result);
            return false;
        }
        av_packet_rescale_ts(av.packet, av.codec->time_base, av.stream->time_base);
        av.packet->stream_index = av.stream->index;
        result = av_interleaved_write_frame(av.container, av.packet);
        if (result < 0) {
            *error = "cannot write " + temporaryPath_ + ": " + AvError(result);
            return false;
        }
    }
}

bool VideoEncoder::Close(std::string* error) {
    if (!av_) {
        *error = "no video is open";
        return false;
    }
    bool ok = frames_ > 0;
    if (!ok) *error = "no frames to write";
    if (ok && format_ == VideoFormat::Gif) ok = EncodeSpooledGif(error);
    if (ok) ok = EncodeFrame(true, error);
    if (ok) {
        const int result = av_write_trailer(av_->container);
        if (result < 0) {
            *error = "cannot write " + temporaryPath_ + ": " + AvError(result);
            ok = false;
        }
    }
    if (ok) {
        const int result = avio_closep(&av_->container->pb);
        if (result < 0) {
            *error = "cannot write " + temporaryPath_ + ": " + AvError(result);
            ok = false;
        }
    }
    if (ok && std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        *error = "cannot rename " + temporaryPath_ + " to " + path_ + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        Abandon();
        return false;
    }
    av_.reset();
    if (spool_ != nullptr) {
        std::fclose(spool_);
        spool_ = nullptr;
        unlink(spoolPath_.c_str());
    }
    return true;
}

void VideoEncoder::Abandon() {
    if (!av_ && spool_ == nullptr) return;
    av_.reset();
    if (spool_ != nullptr) {
        std::fclose(spool_);
        spool_ = nullptr;
    }
    if (!spoolPath_.empty()) unlink(spoolPath_.c_str());
    if (!temporaryPath_.empty()) unlink(temporaryPath_.c_str());
    spoolPath_.clear();
}
