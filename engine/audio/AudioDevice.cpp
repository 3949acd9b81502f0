/*
 * Tries the SDL device unless muted and falls back to the silent one, so the caller gets a device
 * object on either path, with one line reported before each return.
 */
#include "engine/audio/AudioDevice.h"

#include <string>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/log/Log.h"

namespace eng {

std::unique_ptr<AudioDevice> openAudioDevice(Mixer& mixer, bool mute, const std::function<void(std::string_view)>& sink) {
    auto say = [&](const std::string& line) {
        if (sink) sink(line);
        else log().info(line);
    };
    if (mute) {
        say("Audio: muted, no sound device opened");
        return std::make_unique<NullAudioDevice>();
    }
    auto sdl = std::make_unique<SdlAudioDevice>(mixer);
    // A failed open leaves an object that holds the error text, so the text is read before the
    // return destroys it.
    if (!sdl->isOpen()) {
        say("Audio: no sound device (" + (sdl->error().empty() ? std::string("unknown error") : sdl->error()) +
            "), playing silently");
        return std::make_unique<NullAudioDevice>();
    }
    say("Audio: " + sdl->driver() + ", " + std::to_string(sdl->sampleRate()) + " Hz, " + std::to_string(sdl->channels()) +
        " channels");
    return sdl;
}

}  // namespace eng
