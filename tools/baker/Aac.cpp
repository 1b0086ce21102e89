/*
 * Encodes mono float samples with FFmpeg. writeAac() opens the encoder first, as the container
 * copies its parameters, then sends one frame after another, drains the encoder and writes the
 * trailer. FFmpeg's error codes become exceptions in check(), and the owning pointers free what
 * was opened when one is thrown. Both sides are set to bit-exact output, which keeps version marks
 * out of the file.
 */
#include "baker/Aac.h"

#include <algorithm>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace baker {
namespace {

constexpr int kBitRate = 80'000;

// FFmpeg's free functions take the address of a pointer, here that of the by-value parameter.
struct Release {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(AVFormatContext* container) const {
        // Freeing the context does not close its file. A null `pb`, as after a failed avio_open(),
        // is fine here.
        avio_closep(&container->pb);
        avformat_free_context(container);
    }
};

template <class T>
using Owned = std::unique_ptr<T, Release>;

void check(int result) {
    if (result >= 0) return;
    char message[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, message, sizeof message);
    throw std::runtime_error(message);
}

Owned<AVCodecContext> openEncoder(int sampleRate) {
    Owned<AVCodecContext> codec(avcodec_alloc_context3(avcodec_find_encoder(AV_CODEC_ID_AAC)));
    codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    codec->sample_rate = sampleRate;
    codec->time_base = {1, sampleRate};
    codec->bit_rate = kBitRate;
    // The MP4 family keeps the codec's setup in the file header, not in the packets.
    codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER | AV_CODEC_FLAG_BITEXACT;
    codec->log_level_offset = AV_LOG_VERBOSE - AV_LOG_INFO;  // no statistics for every file
    av_channel_layout_default(&codec->ch_layout, 1);
    check(av_opt_set(codec->priv_data, "aac_coder", "fast", 0));
    check(avcodec_open2(codec.get(), nullptr, nullptr));
    return codec;
}

Owned<AVFormatContext> openContainer(const Path& file, const AVCodecContext& codec) {
    AVFormatContext* opened = nullptr;
    check(avformat_alloc_output_context2(&opened, nullptr, "ipod", file.c_str()));
    Owned<AVFormatContext> container(opened);
    container->flags |= AVFMT_FLAG_BITEXACT;
    AVStream* stream = avformat_new_stream(container.get(), nullptr);
    // Only a wish: avformat_write_header() may choose another time base, which is why encode()
    // rescales.
    stream->time_base = codec.time_base;
    check(avcodec_parameters_from_context(stream->codecpar, &codec));
    check(avio_open(&container->pb, file.c_str(), AVIO_FLAG_WRITE));
    check(avformat_write_header(container.get(), nullptr));
    return container;
}

Owned<AVFrame> makeFrame(const AVCodecContext& codec, std::span<const float> samples, size_t position) {
    Owned<AVFrame> frame(av_frame_alloc());
    frame->format = codec.sample_fmt;
    frame->nb_samples = static_cast<int>(samples.size());
    frame->pts = static_cast<int64_t>(position);
    check(av_channel_layout_copy(&frame->ch_layout, &codec.ch_layout));
    // Needs format, sample count and channel layout, so these are set first.
    check(av_frame_get_buffer(frame.get(), 0));
    std::ranges::copy(samples, reinterpret_cast<float*>(frame->data[0]));
    return frame;
}

/// A null frame drains the encoder.
void encode(AVCodecContext& codec, const AVFrame* frame, AVFormatContext& container) {
    check(avcodec_send_frame(&codec, frame));
    const Owned<AVPacket> packet(av_packet_alloc());
    // A frame may yield no packet or several, as the encoder buffers.
    while (avcodec_receive_packet(&codec, packet.get()) == 0) {
        av_packet_rescale_ts(packet.get(), codec.time_base, container.streams[0]->time_base);
        check(av_interleaved_write_frame(&container, packet.get()));
    }
}

}  // namespace

void writeAac(const Path& file, std::span<const float> samples, int sampleRate) {
    const auto codec = openEncoder(sampleRate);
    const auto container = openContainer(file, *codec);
    // 2500 samples make frames at 0, 1024 and 2048, the last with 452 samples; only the last may
    // be short.
    for (size_t at = 0; at < samples.size(); at += kAacFrame) {
        const auto frame = makeFrame(*codec, samples.subspan(at, std::min(kAacFrame, samples.size() - at)), at);
        encode(*codec, frame.get(), *container);
    }
    encode(*codec, nullptr, *container);
    check(av_write_trailer(container.get()));
}

}  // namespace baker
