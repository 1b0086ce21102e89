/*
 * Turns a sound file into 16-bit stereo samples with FFmpeg. decodeSound() makes a Decoder for one
 * file, which opens the file and its codec, feeds the packets of the chosen audio stream through
 * codec and resampler, and gathers the result in samples_. A Decoder serves for one decode(),
 * since that moves the samples out.
 */
#include "engine/audio/Decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <memory>

#include "engine/core/Files.h"

namespace engine {
namespace {

/// FFmpeg frees its objects through a pointer to the pointer.
template <class T, void (*destroy)(T**)>
struct Free {
    void operator()(T* object) const { destroy(&object); }
};

template <class T, void (*destroy)(T**)>
using Owned = std::unique_ptr<T, Free<T, destroy>>;

class Decoder {
public:
    std::vector<std::int16_t> decode(const std::string& path) {
        if (!openFile(path) || !openCodec()) return {};
        const Owned<AVPacket, av_packet_free> packet(av_packet_alloc());
        while (av_read_frame(file_.get(), packet.get()) >= 0) {
            // Other streams, such as a cover picture, are skipped.
            if (packet->stream_index == stream_->index) feed(packet.get());
            av_packet_unref(packet.get());
        }
        // A null packet tells the codec that the input has ended, so that it hands over the frames
        // it still holds back.
        feed(nullptr);
        trimPadding();
        return std::move(samples_);
    }

private:
    bool openFile(const std::string& path) {
        AVFormatContext* opened = nullptr;
        // With the "file:" prefix a colon in the path is not read as the end of a protocol name.
        if (avformat_open_input(&opened, ("file:" + path).c_str(), nullptr, nullptr) < 0) return false;
        file_.reset(opened);
        const int index = av_find_best_stream(opened, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (index >= 0) stream_ = opened->streams[index];
        return stream_ != nullptr;
    }

    bool openCodec() {
        const AVCodec* kind = avcodec_find_decoder(stream_->codecpar->codec_id);
        codec_.reset(avcodec_alloc_context3(kind));
        // A null `kind` is allowed in the allocation above, so it is enough to test it here.
        if (!kind || avcodec_parameters_to_context(codec_.get(), stream_->codecpar) < 0) return false;
        // Packets carry their times in the stream's unit, which the copied parameters do not
        // contain.
        codec_->pkt_timebase = stream_->time_base;
        return avcodec_open2(codec_.get(), kind, nullptr) >= 0;
    }

    // One packet may yield no frame or several, so frames are drawn until the codec has no more. A
    // packet that it refuses is left out and decoding goes on.
    void feed(const AVPacket* packet) {
        if (avcodec_send_packet(codec_.get(), packet) < 0) return;
        const Owned<AVFrame, av_frame_free> frame(av_frame_alloc());
        while (avcodec_receive_frame(codec_.get(), frame.get()) >= 0) append(*frame);
    }

    void append(const AVFrame& frame) {
        const Owned<AVFrame, av_frame_free> converted(av_frame_alloc());
        av_channel_layout_default(&converted->ch_layout, kSoundChannels);
        converted->sample_rate = kSampleRate;
        converted->format = AV_SAMPLE_FMT_S16;
        // The first call sets up the resampler from the formats of both frames, and the call
        // allocates the output buffer.
        if (swr_convert_frame(resampler_.get(), converted.get(), &frame) < 0) return;
        const auto* begin = reinterpret_cast<const std::int16_t*>(converted->data[0]);
        // nb_samples counts per channel: 1000 of them are 2000 interleaved values.
        samples_.insert(samples_.end(), begin, begin + converted->nb_samples * kSoundChannels);
    }

    /// The encoder fills its last block with silence, which would be a gap in a loop.
    void trimPadding() {
        // An unknown duration is negative and leaves the samples as they are.
        if (stream_->duration <= 0) return;
        // A duration of 96000 in units of 1/48000 s gives 88200 here. If 90000 were decoded per
        // channel, the last 1800 go.
        const std::int64_t length = av_rescale_q(stream_->duration, stream_->time_base, {1, kSampleRate});
        if (length > 0 && length < std::ssize(samples_) / kSoundChannels) {
            samples_.resize(static_cast<std::size_t>(length) * kSoundChannels);
        }
    }

    Owned<AVFormatContext, avformat_close_input> file_;
    Owned<AVCodecContext, avcodec_free_context> codec_;
    Owned<SwrContext, swr_free> resampler_{swr_alloc()};
    // Points into file_, and is valid as long as that is open.
    const AVStream* stream_ = nullptr;
    std::vector<std::int16_t> samples_;
};

}  // namespace

std::vector<std::int16_t> decodeSound(const std::string& path) {
    av_log_set_level(AV_LOG_QUIET);
    auto samples = Decoder().decode(path);
    if (samples.empty()) reportAssetError(path, "not a sound");
    return samples;
}

}  // namespace engine
