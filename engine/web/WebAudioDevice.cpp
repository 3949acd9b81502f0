/*
 * Feeds the page's audio callback from the mixer. The exported functions look up the registered
 * device; it takes the output rate first and from then on mixes each request into a buffer it
 * reuses. With no device registered, a rate is dropped and a request gets null.
 */
#include "engine/web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/audio/Mixer.h"
#include "engine/log/Log.h"

namespace eng {

WebAudioDevice* WebAudioDevice::current_ = nullptr;

WebAudioDevice::WebAudioDevice(Mixer& mixer) : mixer_(mixer), buffer_(new float[kMaxFrames * 2]()) { current_ = this; }

WebAudioDevice::~WebAudioDevice() {
    if (current_ == this) current_ = nullptr;
}

void WebAudioDevice::started(int rate) {
    if (rate <= 0) return;
    rate_ = rate;
    mixer_.setOutputRate(rate);
    log().info("Audio: webaudio, " + std::to_string(rate) + " Hz, 2 channels");
}

const float* WebAudioDevice::pull(int frames) {
    // The buffer holds kMaxFrames stereo frames, so a larger request is refused whole, not cut
    // short.
    if (rate_ <= 0 || frames <= 0 || frames > kMaxFrames) return nullptr;
    mixer_.mix(buffer_.get(), frames, 2);
    return buffer_.get();
}

}  // namespace eng

extern "C" {

EMSCRIPTEN_KEEPALIVE void twq_on_audio_rate(int rate) {
    if (eng::WebAudioDevice* d = eng::WebAudioDevice::current()) d->started(rate);
}

EMSCRIPTEN_KEEPALIVE const float* twq_on_audio(int frames) {
    eng::WebAudioDevice* d = eng::WebAudioDevice::current();
    return d ? d->pull(frames) : nullptr;
}

}  // extern "C"
