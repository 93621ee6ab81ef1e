/*
 * Checks that a clip is of a kind it knows and works out its length, without keeping samples.
 * decode() reads the whole file, picks the parser by the first four bytes and returns an empty
 * SilentSound on success. wavLength() walks the chunks itself; oggLength() asks stb_vorbis.
 */
#include "engine/audio/silent_device.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::audio {
namespace {

// What the silent device keeps of a clip: nothing but the fact that it decoded.
struct SilentSound : Sound {};

// Reads a little-endian number of up to four bytes, last byte first: 44 AC 00 00 gives 0xAC44, or
// 44100. The cast to uint8_t keeps a char above 0x7F from sign-extending over the higher bits.
uint32_t readLE(const std::vector<char>& bytes, size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

// A RIFF WAVE file's length from its "fmt " and "data" chunks, for the encodings SDL2_mixer plays:
// PCM, float, A-law and mu-law (one block a frame) and the two ADPCMs (samples per block given).
bool wavLength(const std::vector<char>& bytes, float& length, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAVE file";
        return false;
    }
    uint32_t rate = 0, blockAlign = 0, framesPerBlock = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = readLE(bytes, at + 4, 4);
        size_t body = at + 8;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16 && body + 16 <= bytes.size()) {
            uint32_t format = readLE(bytes, body, 2);
            rate = readLE(bytes, body + 4, 4);
            blockAlign = readLE(bytes, body + 12, 2);
            if (format == 1 || format == 3 || format == 6 || format == 7 || format == 0xFFFE) {
                framesPerBlock = 1;
            } else if ((format == 2 || format == 0x11) && size >= 20 && body + 20 <= bytes.size()) {
                // Samples per block follow the 16 common bytes and the two-byte extension size.
                framesPerBlock = readLE(bytes, body + 18, 2);
            } else {
                error = "WAV encoding " + std::to_string(format) + " is not played";
                return false;
            }
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // The data chunk needs a usable format chunk before it; without one the search ends in
            // the error below.
            if (rate == 0 || blockAlign == 0 || framesPerBlock == 0) break;
            // When the size field is larger than what is left of the file, only the bytes present
            // count.
            size_t dataBytes = std::min<size_t>(size, bytes.size() - body);
            // The integer division drops a partial block. For example, 176400 bytes in blocks of
            // 4, one frame each, at 44100 a second last 1 s.
            length = static_cast<float>(dataBytes / blockAlign * framesPerBlock) / static_cast<float>(rate);
            return true;
        }
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    error = "no format chunk before the data";
    return false;
}

bool oggLength(const std::vector<char>& bytes, float& length, std::string& error) {
    int code = 0;
    auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    stb_vorbis* ogg = stb_vorbis_open_memory(data, static_cast<int>(bytes.size()), &code, nullptr);
    if (!ogg) {
        error = "not an OGG Vorbis stream (error " + std::to_string(code) + ")";
        return false;
    }
    length = stb_vorbis_stream_length_in_seconds(ogg);
    stb_vorbis_close(ogg);
    return true;
}

}  // namespace

std::unique_ptr<Sound> SilentOutput::decode(const std::string& file, float& length, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that does not open fails here. An empty one passes and is refused below as neither
    // format.
    if (!in.eof() && !in) {
        error = "cannot be read";
        return nullptr;
    }
    bool ok = false;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        ok = wavLength(bytes, length, error);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        ok = oggLength(bytes, length, error);
    } else {
        error = "neither WAV nor OGG";
    }
    return ok ? std::make_unique<SilentSound>() : nullptr;
}

}  // namespace engine::audio
