/*
 * Puts AudioSource in the class registry under that same name.
 */
#include "engine/audio/register.h"

#include "engine/audio/audio_source.h"

namespace engine {

void registerAudioTypes() { ClassRegistry::add<AudioSource>("AudioSource"); }

}  // namespace engine
