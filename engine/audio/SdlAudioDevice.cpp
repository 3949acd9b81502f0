/*
 * Opens an SDL output whose callback pulls samples from the mixer. The constructor starts the
 * audio subsystem, opens the device paused, records the rate and channel count SDL granted, and
 * only then lets the callback run. A failure on the way leaves an error text and no open device.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace eng {

namespace {

void SDLCALL pull(void* user, Uint8* stream, int len) {
    auto* target = static_cast<SdlAudioDevice::PullTarget*>(user);
    // Bytes to frames: 4096 bytes of stereo floats are 4096 / 4 / 2 = 512 frames.
    int frames = len / int(sizeof(float)) / target->channels;
    target->mixer->mix(reinterpret_cast<float*>(stream), frames, target->channels);
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(Mixer& mixer, int bufferFrames) {
    target_.mixer = &mixer;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    subsystem_ = true;
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;

    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;  // fixed: SDL converts for the card, the mixer only writes floats
    want.channels = 2;
    want.samples = Uint16(bufferFrames > 0 && bufferFrames <= 8192 ? bufferFrames : 512);
    want.callback = &pull;
    // The callback keeps this address, so the object must stay put while the device is open.
    want.userdata = &target_;
    SDL_AudioSpec have{};
    const int allow = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, allow);
    if (device_ == 0 || have.channels == 0) {
        // Copied before close(), whose SDL calls could replace the message.
        error_ = SDL_GetError();
        close();
        return;
    }
    rate_ = have.freq;
    channels_ = have.channels;
    target_.channels = have.channels;
    mixer.setOutputRate(have.freq);
    // The callback starts only now, with rate and channel count in place.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() { close(); }

void SdlAudioDevice::close() {
    if (device_ != 0) {
        // Returns after the callback has finished for good.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    // The flag and the zeroed device id let close() run after a partial start and again from the
    // destructor without releasing anything twice.
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

}  // namespace eng
