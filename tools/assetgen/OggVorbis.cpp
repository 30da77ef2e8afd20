/*
 * Encodes mono float samples to Ogg Vorbis in memory and then writes the result to a file. Samples
 * pass through libvorbis analysis in chunks, come out as packets, and are gathered by libogg into
 * pages that are appended to a byte string. The Encoder sets up its library state inside encode(),
 * so each instance serves a single call. The file is opened only after encoding succeeds, so a
 * failed encode leaves an existing file untouched.
 */
#include "tools/assetgen/OggVorbis.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <fstream>

namespace assetgen {

namespace {

constexpr int kSerial = 0x504c4d56;  // fixed, so the pages never differ between runs
constexpr long kChunk = 1024;

class Encoder {
public:
    Encoder() {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
    }
    // Clears in the reverse order of setup. The flags record how far encode() got, so state that
    // was not set up is left alone.
    ~Encoder() {
        if (streaming_)
            ogg_stream_clear(&stream_);
        if (blockReady_)
            vorbis_block_clear(&block_);
        if (dspReady_)
            vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    // Each early return comes before the first append, so on failure nothing has been added to
    // out.
    bool encode(const std::vector<float>& samples, int rate, const std::string& title,
                std::string& out) {
        // One channel, variable bit rate, at quality 0.4.
        if (vorbis_encode_init_vbr(&info_, 1, rate, 0.4f) != 0)
            return false;
        vorbis_comment_add_tag(&comment_, "TITLE", title.c_str());
        if (vorbis_analysis_init(&dsp_, &info_) != 0)
            return false;
        dspReady_ = true;
        if (vorbis_block_init(&dsp_, &block_) != 0)
            return false;
        blockReady_ = true;
        if (ogg_stream_init(&stream_, kSerial) != 0)
            return false;
        streaming_ = true;

        ogg_packet header, comments, codebooks;
        if (vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks) != 0) {
            return false;
        }
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        // Flushing forces the three headers out even though they do not fill a page, so that audio
        // data begins on a fresh page as Vorbis in Ogg requires.
        while (ogg_stream_flush(&stream_, &page) != 0)
            append(page, out);

        std::size_t at = 0;
        while (at < samples.size()) {
            // 2500 samples go in as 1024, 1024 and 452.
            long n = static_cast<long>(std::min<std::size_t>(kChunk, samples.size() - at));
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(n));
            for (long i = 0; i < n; ++i)
                buffer[0][i] = samples[at + static_cast<std::size_t>(i)];
            vorbis_analysis_wrote(&dsp_, static_cast<int>(n));
            at += static_cast<std::size_t>(n);
            drain(out);
        }
        // A count of zero marks the end, which lets the last drain() release the remaining blocks
        // and the final page.
        vorbis_analysis_wrote(&dsp_, 0);  // end of stream
        drain(out);
        return true;
    }

private:
    static void append(const ogg_page& page, std::string& out) {
        out.append(reinterpret_cast<const char*>(page.header),
                   static_cast<std::size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body),
                   static_cast<std::size_t>(page.body_len));
    }

    // Takes out whatever is ready and stops when analysis needs more input. Packets that do not
    // yet fill a page wait in the stream for a later call.
    void drain(std::string& out) {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0)
                    append(page, out);
            }
        }
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
    bool dspReady_ = false;
    bool blockReady_ = false;
    bool streaming_ = false;
};

}  // namespace

bool writeOggVorbis(const std::string& path, const std::vector<float>& samples, int sampleRate,
                    const std::string& title) {
    std::string bytes;
    Encoder encoder;
    if (!encoder.encode(samples, sampleRate, title, bytes))
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return static_cast<bool>(file);
}

}  // namespace assetgen
