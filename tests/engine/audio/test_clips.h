#pragma once
// Sound files made on the spot, so the tests need no recorded assets.
#include <string>

namespace audiotest {

// A mono 16-bit PCM WAV file of a tone lasting `seconds`.
std::string toneWav(float seconds, int rate = 22050);
// The same tone as an OGG Vorbis file.
std::string toneOgg(float seconds, int rate = 22050);

}  // namespace audiotest
