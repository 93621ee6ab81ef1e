/*
 * Keeps the process's one output and opens it on the first call to device() or output(). Both go
 * through open(), which does nothing once an output exists, so the choice between real and silent
 * is made once.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/silent_device.h"
#include "engine/core/log.h"

namespace engine::audio {
namespace {

bool gSilentWanted = false;
RealDeviceOpener gOpenReal = nullptr;
std::unique_ptr<Output> gOutput;
Device gDevice = Device::Silent;

void open() {
    if (gOutput) return;
    // With no opener installed, or silence asked for, the silent device comes without a warning.
    if (!gSilentWanted && gOpenReal) {
        std::string why;
        gOutput = gOpenReal(why);
        if (gOutput) {
            gDevice = Device::Real;
            return;
        }
        log::warn("no audio device opens (" + why + "); sound is silent");
    }
    gOutput = std::make_unique<SilentOutput>();
    gDevice = Device::Silent;
}

}  // namespace

void installRealDevice(RealDeviceOpener open) { gOpenReal = open; }
void useSilentDevice() { gSilentWanted = true; }

Device device() {
    open();
    return gDevice;
}

Output& output() {
    open();
    return *gOutput;
}

}  // namespace engine::audio
