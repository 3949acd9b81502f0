/*
 * Covers opening the sound output in three situations: muted, through SDL, and with a driver that
 * cannot start. In the first and last, openAudioDevice must still hand back a usable device, the
 * silent one, and report it in one line. The SDL test lets a real callback thread pull from the
 * mixer and uses framesMixed as the evidence that it runs and later stops.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/log/Log.h"

namespace {

using eng::Mixer;

TEST(Audio_Device, MuteGivesTheSilentDeviceAndSaysSoOnce) {
    Mixer mixer(5);
    std::vector<std::string> lines;
    auto device = eng::openAudioDevice(mixer, true, [&](std::string_view l) { lines.emplace_back(l); });
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->name(), "null");
    EXPECT_FALSE(device->audible());
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(mixer.framesMixed(), 0u) << "nothing pulls from the mixer";

    // Without a sink of its own the line goes to the engine's log.
    eng::log().clear();
    auto again = eng::openAudioDevice(mixer, true);
    // The log was cleared just before, so it must hold this one line and nothing else.
    EXPECT_EQ(eng::log().lastLines(10), std::vector<std::string>{lines[0]});
}

// SDL's dummy driver runs a real callback thread without a sound card.
class DummyDriver {
public:
    DummyDriver() {
        const char* old = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        // Copied into a string because SDL may free the old value once the hint is set again.
        if (old) old_ = old;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    ~DummyDriver() { SDL_SetHint(SDL_HINT_AUDIODRIVER, old_.empty() ? nullptr : old_.c_str()); }

private:
    std::string old_;
};

TEST(Audio_Device, TheSdlDevicePullsFromTheMixer) {
    DummyDriver dummy;
    Mixer mixer(5);
    {
        // The inner scope destroys the device while the mixer is still alive, so the callback
        // never outlives what it pulls from, and the checks after it see a closed device.
        eng::SdlAudioDevice device(mixer);
        ASSERT_TRUE(device.isOpen()) << device.error();
        EXPECT_EQ(device.driver(), "dummy");
        EXPECT_FALSE(device.audible());
        EXPECT_EQ(mixer.outputRate(), device.sampleRate());
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The callback runs on its own thread at a time the test cannot know, so it polls and
        // gives up after five seconds rather than hang.
        while (mixer.framesMixed() == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_GT(mixer.framesMixed(), 0u);
    }
    // Closed: the callback has stopped for good.
    uint64_t after = mixer.framesMixed();
    // Long enough for a callback that was still running to show up as a changed count.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(mixer.framesMixed(), after);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem is shut again";
}

TEST(Audio_Device, ADeviceThatCannotOpenFallsBackToSilence) {
    // A driver name that does not exist makes SDL fail to start audio.
    const char* old = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    std::string saved = old ? old : "";
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    Mixer mixer(5);
    std::vector<std::string> lines;
    auto device = eng::openAudioDevice(mixer, false, [&](std::string_view l) { lines.emplace_back(l); });
    // Put back before the first ASSERT, which could leave the test early and let the bad driver
    // name reach later tests.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, saved.empty() ? nullptr : saved.c_str());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->name(), "null");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no sound device"), std::string::npos) << lines[0];
}

}  // namespace
