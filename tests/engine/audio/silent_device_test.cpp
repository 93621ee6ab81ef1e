// The silent device reads a clip's length from the file itself, for every WAV encoding the real
// device plays, and turns away what does not decode.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "engine/audio/silent_device.h"
#include "tests/engine/audio/test_clips.h"
#include "tests/engine/core/content_fixture.h"

namespace engine::audio {
namespace {

struct WavFormat {
    uint16_t encoding, channels;
    uint32_t rate;
    uint16_t blockAlign, framesPerBlock;  // framesPerBlock: written for the ADPCMs only
};

// A WAV file of `dataBytes` of silence, with `before` (whole chunks) between format and data.
std::string wav(const WavFormat& f, uint32_t dataBytes, const std::string& before = "") {
    std::string out;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
    const bool adpcm = f.framesPerBlock > 0;
    out += "RIFF";
    u32(0);  // readers do not rely on the RIFF size
    out += "WAVEfmt ";
    u32(adpcm ? 20 : 16);
    u16(f.encoding);
    u16(f.channels);
    u32(f.rate);
    u32(f.rate * f.blockAlign);
    u16(f.blockAlign);
    u16(16);
    if (adpcm) {
        u16(2);
        u16(f.framesPerBlock);
    }
    out += before;
    out += "data";
    u32(dataBytes);
    out.append(dataBytes, '\0');
    return out;
}

struct Case {
    const char* what;
    std::string bytes;
    bool decodes;
    float length;
};

class SilentDeviceTest : public enginetest::ContentFixture {};

TEST_F(SilentDeviceTest, ReadsTheLengthOfWhatDecodesAndTurnsAwayTheRest) {
    const Case cases[] = {
        {"16-bit mono PCM", wav({1, 1, 22050, 2, 0}, 22050), true, 0.5f},
        {"float stereo", wav({3, 2, 44100, 8, 0}, 8 * 44100), true, 1.f},
        {"an odd-sized chunk padded before the data", wav({1, 1, 8000, 1, 0}, 2000, std::string("LIST\3\0\0\0abc\0", 12)),
         true, 0.25f},
        {"IMA ADPCM, 505 frames a 256-byte block", wav({0x11, 1, 22050, 256, 505}, 256 * 10), true, 5050.f / 22050.f},
        {"OGG Vorbis", audiotest::toneOgg(0.75f), true, 0.75f},
        {"an encoding the mixer does not play (MPEG)", wav({0x50, 1, 22050, 2, 0}, 100), false, 0},
        {"a data chunk before any format", "RIFF\0\0\0\0WAVEdata\4\0\0\0abcd", false, 0},
        {"a RIFF file that is not a WAVE", "RIFF\0\0\0\0AVI LIST", false, 0},
        {"neither WAV nor OGG", "ID3 an mp3", false, 0},
    };
    SilentOutput device;
    for (const Case& c : cases) {
        std::string file = (dir / "clip").string();
        std::ofstream(file, std::ios::binary) << c.bytes;
        float length = -1;
        std::string error;
        auto sound = device.decode(file, length, error);
        EXPECT_EQ(sound != nullptr, c.decodes) << c.what << ": " << error;
        if (c.decodes) {
            EXPECT_NEAR(length, c.length, 0.02f) << c.what;
        } else {
            EXPECT_FALSE(error.empty()) << c.what;
        }
    }
    float length = 0;
    std::string error;
    EXPECT_EQ(device.decode((dir / "missing.wav").string(), length, error), nullptr);
    EXPECT_EQ(error, "cannot be read");
}

}  // namespace
}  // namespace engine::audio
