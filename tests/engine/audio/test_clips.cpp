/*
 * Builds short mono sound files in memory and returns their bytes as a string. Both builders
 * sample one sine function, so a WAV and an OGG of the same length and rate start from the same
 * signal. The WAV is written field by field with a computed header. The OGG is encoded by
 * libvorbis and paged by libogg, and its setup, headers, audio and cleanup have to run in that
 * order.
 */
#include "tests/engine/audio/test_clips.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace audiotest {
namespace {

// Peaks at a quarter of full scale, so 32767 * tone(i) stays within about 8191 either way and fits
// int16_t.
float tone(uint32_t i) { return 0.25f * std::sin(static_cast<float>(i) * 0.1f); }

}  // namespace

std::string toneWav(float seconds, int rate) {
    const uint32_t samples = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    const uint32_t dataBytes = samples * 2;
    std::string out;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
    out += "RIFF";
    // Counts the bytes after this field: 4 of WAVE, 24 of format chunk, 8 of data header, then the
    // samples.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(32767 * tone(i))));
    return out;
}

std::string toneOgg(float seconds, int rate) {
    std::string out;
    // A page points into the stream's own buffers, so its bytes are copied out before the next
    // libogg call.
    auto append = [&](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, 0.4f) != 0) throw std::runtime_error("vorbis encoder refuses");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing here closes the header pages, since Vorbis audio must begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) append(page);

    const int samples = static_cast<int>(seconds * static_cast<float>(rate));
    float** buffer = vorbis_analysis_buffer(&dsp, samples);
    for (int i = 0; i < samples; ++i) buffer[0][i] = tone(static_cast<uint32_t>(i));
    vorbis_analysis_wrote(&dsp, samples);
    vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) append(page);
        }
    }
    while (ogg_stream_flush(&stream, &page)) append(page);
    // The block is cleared before the dsp state it was made from, and the info last because the
    // dsp state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace audiotest
