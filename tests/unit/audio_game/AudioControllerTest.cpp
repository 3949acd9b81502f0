/*
 * Runs the game's AudioController inside a whole engine, one frame at a time, and judges it by
 * what reaches the engine's mixer channels and preference store. The fixture hands every
 * controller the same shared sound bank through a static pointer, and boot() adds the component
 * and runs the frame in which it starts. Whatever the start reads, such as the stored switches,
 * must therefore be in place before that frame. After it, tests call the controller directly or by
 * message name and read back the channels, the two switch flags and the stored keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "src/sounds/SoundBank.h"
#include "src/startup/AudioController.h"

namespace {

// Made once: the tests only read it.
const SoundBank& bank() {
    // Built on the first call and kept until the program ends, so the pointer given to the
    // controllers stays valid from one test to the next.
    static const SoundBank b;
    return b;
}

// Each test gets a new engine, so channels and switches don't carry over. The bank pointer is
// static and would, which is why it is set and cleared around every test.
struct Audio_Controller : ::testing::Test {
    eng::Engine engine;
    // Null until boot() or the test itself adds the component. The engine's object holds the
    // controller, so this pointer is dead once that object is destroyed.
    AudioController* audio = nullptr;

    void SetUp() override { AudioController::soundBank = &bank(); }
    void TearDown() override { AudioController::soundBank = nullptr; }

    // The controller as the main scene makes it, after its start.
    AudioController& boot() {
        audio = &engine.createObject("AudioController").addComponent<AudioController>();
        engine.frame({});
        return *audio;
    }
    eng::Mixer& mixer() { return engine.audio(); }
    eng::AudioChannel& music() { return mixer().music(); }
    // Tells which clip the channel holds, not whether it sounds, so tests pair it with
    // isPlaying(). A channel that has no clip gives an empty string.
    std::string clipOn(int i) {
        const eng::AudioClip* c = mixer().effect(i)->clip();
        return c ? c->name : std::string();
    }
    // Counts the effect channels only; the music channel is separate and has to be checked on its
    // own.
    int playing() {
        int n = 0;
        for (int i = 0; i < mixer().effectCount(); ++i) n += mixer().effect(i)->isPlaying();
        return n;
    }
    // Takes 60 frames to the second and rounds to the nearest: 0.5 s gives int(30.5), which is 30
    // frames.
    void seconds(double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) engine.frame({});
    }
};

TEST_F(Audio_Controller, EveryEffectNamePlaysItsClipAndAnyOtherNameTheTap) {
    boot();
    struct Case {
        const char* asked;
        const char* clip;
    } cases[] = {
        {"scoreSound", "scoreSound"},
        {"deathSound", "deathSound"},
        {"rewindSound", "rewindSound"},
        {"scrollSound", "scrollSound"},
        {"purchaseSound", "purchaseSound"},
        {"multiplierSound", "multiplierSound"},
        {"multiplierMovementSound", "multiplierMovementSound"},
        {"tutWrong", "tutWrong"},
        {"tapSound", "tapSound"},
        // The achievements buttons ask for "Tap"; names are case-sensitive.
        {"Tap", "tapSound"},
        {"ScoreSound", "tapSound"},
        {"", "tapSound"},
        {"bgTrack", "tapSound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        // Frees channel 0 for each row. Otherwise the clip of the row before could still hold it,
        // and the new one would land on channel 1.
        mixer().stopAll();
        audio->PlayEffect(c.asked, 0.5f);
        EXPECT_EQ(clipOn(0), c.clip);
        EXPECT_TRUE(mixer().effect(0)->isPlaying());
        EXPECT_FALSE(mixer().effect(0)->loop());
        // The name lookup has to agree with what was played. "bgTrack" is the telling row: the
        // bank does hold that clip, yet asked for as an effect it becomes the tap.
        EXPECT_EQ(AudioController::ClipNameFor(c.asked), std::string(c.clip));
    }
}

TEST_F(Audio_Controller, VolumeIsWhatIsAskedForUpToTheChannelsLimit) {
    boot();
    struct Case {
        const char* name;
        float asked, played;
    } cases[] = {{"multiplierSound", 10, 1},
                 {"deathSound", 0.3f, 0.3f},
                 {"tapSound", 0.8f, 0.8f},
                 {"scrollSound", 0.7f, 0.7f},
                 {"scoreSound", -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mixer().stopAll();
        audio->PlayEffect(c.name, c.asked);
        EXPECT_FLOAT_EQ(mixer().effect(0)->volume(), c.played);
    }
}

TEST_F(Audio_Controller, SixEffectsInOneFrameFiveTakeTheChannelsInOrderTheSixthIsDropped) {
    boot();
    const char* asked[] = {"scoreSound", "deathSound", "purchaseSound", "multiplierSound", "tutWrong"};
    for (const char* n : asked) audio->PlayEffect(n, 1);
    EXPECT_EQ(audio->GetFreeAudioSource(), nullptr);
    audio->PlayEffect("scrollSound", 1);
    // The five names differ, so each channel shows which request it got, and a sixth that pushed
    // one out would show up as "scrollSound".
    for (int i = 0; i < 5; ++i) EXPECT_EQ(clipOn(i), asked[i]) << "channel " << i;
    EXPECT_EQ(playing(), 5);

    // A channel is free again once its clip has played out; the first free one is taken.
    seconds(bank().find("scoreSound")->length() + 0.05);
    EXPECT_FALSE(mixer().effect(0)->isPlaying());
    // Other channels may have run out by now as well; the lowest free one must still win.
    EXPECT_EQ(audio->GetFreeAudioSource(), mixer().effect(0));
    audio->PlayEffect("scrollSound", 1);
    EXPECT_EQ(clipOn(0), "scrollSound");
    EXPECT_TRUE(mixer().effect(0)->isPlaying());
}

TEST_F(Audio_Controller, StartUpPlaysTheMusicAndTakesTheStoredSwitches) {
    struct Case {
        int soundOff, sfxOff;
        bool musicPlays, musicOn, effectsOn;
    } cases[] = {
        {0, 0, true, true, true},    {1, 0, false, false, true}, {0, 1, true, true, false},
        {1, 1, false, false, false}, {7, 0, false, false, true},  // any value but 0 is "off"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.soundOff << " " << c.sfxOff);
        // A new engine for each row, because the switches have to be stored before the
        // controller's first frame.
        eng::Engine e;
        e.prefs().setInt("KEY_SoundOff", c.soundOff);
        e.prefs().setInt("KEY_SFXOff", c.sfxOff);
        auto& a = e.createObject("AudioController").addComponent<AudioController>();
        e.frame({});
        EXPECT_EQ(AudioController::instance, &a);
        EXPECT_EQ(e.audio().music().isPlaying(), c.musicPlays);
        // Music stored as off was never started, which is not the same as paused: its clip, loop
        // and volume are set up all the same.
        EXPECT_FALSE(e.audio().music().isPaused());
        ASSERT_NE(e.audio().music().clip(), nullptr);
        EXPECT_EQ(e.audio().music().clip()->name, "bgTrack");
        EXPECT_TRUE(e.audio().music().loop());
        EXPECT_FLOAT_EQ(e.audio().music().volume(), 0.35f);
        // The flags don't pair up the way their names suggest: isEffectsEnabled follows the music
        // switch and isSFXEnabled the effects switch. The row {0, 1} expects true, then false.
        EXPECT_EQ(a.isEffectsEnabled, c.musicOn);
        EXPECT_EQ(a.isSFXEnabled, c.effectsOn);
        a.PlayEffect("tapSound", 0.8f);
        EXPECT_EQ(e.audio().effect(0)->isPlaying(), c.effectsOn);
        ASSERT_EQ(a.audioSources.size(), 5u);
        EXPECT_EQ(a.bgSource, &e.audio().music());
    }
}

TEST_F(Audio_Controller, MusicSwitchPausesTheMusicCutsTheEffectsAndIsStored) {
    boot();
    audio->PlayEffect("scoreSound", 1);
    audio->PlayEffect("deathSound", 1);
    seconds(0.5);
    const double at = music().time();
    // Makes sure the track has moved on. At position 0, a restart from the top would pass the
    // later comparisons just as well as a true resume.
    ASSERT_GT(at, 0.4);

    audio->ToggleSound();
    EXPECT_FALSE(audio->isEffectsEnabled);
    EXPECT_TRUE(music().isPaused());
    EXPECT_EQ(playing(), 0);
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(engine.prefs().getInt("KEY_SoundOff", -1), 1);
    seconds(0.5);
    EXPECT_DOUBLE_EQ(music().time(), at);
    // Effects still play with the music off: the two switches are apart.
    audio->PlayEffect("tapSound", 1);
    EXPECT_EQ(playing(), 1);

    audio->ToggleSound();
    EXPECT_TRUE(audio->isEffectsEnabled);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_DOUBLE_EQ(music().time(), at) << "the track goes on where it stopped";
    EXPECT_EQ(engine.prefs().getInt("KEY_SoundOff", -1), 0);
}

TEST_F(Audio_Controller, MusicStoredOffStartsFromTheTopWhenSwitchedOn) {
    engine.prefs().setInt("KEY_SoundOff", 1);
    boot();
    seconds(0.5);
    EXPECT_FALSE(music().isPlaying());
    audio->ToggleSound();
    EXPECT_TRUE(music().isPlaying());
    // Read before another frame runs, since that would already move the track on.
    EXPECT_DOUBLE_EQ(music().time(), 0);
    EXPECT_EQ(engine.prefs().getInt("KEY_SoundOff", -1), 0);
}

TEST_F(Audio_Controller, EffectsSwitchStopsWhatPlaysAndSilencesTheRest) {
    boot();
    audio->PlayEffect("scoreSound", 1);
    audio->ToggleSFX();
    EXPECT_FALSE(audio->isSFXEnabled);
    EXPECT_EQ(playing(), 0);
    EXPECT_TRUE(music().isPlaying()) << "the music has its own switch";
    EXPECT_EQ(engine.prefs().getInt("KEY_SFXOff", -1), 1);
    audio->PlayEffect("tapSound", 1);
    EXPECT_EQ(playing(), 0);

    audio->ToggleSFX();
    EXPECT_TRUE(audio->isSFXEnabled);
    EXPECT_EQ(engine.prefs().getInt("KEY_SFXOff", -1), 0);
    audio->PlayEffect("tapSound", 1);
    // Exactly one: neither the effect that was cut nor the request made while the switch was off
    // comes back.
    EXPECT_EQ(playing(), 1);
}

TEST_F(Audio_Controller, MuteAndUnmuteReachEveryChannel) {
    boot();
    audio->PlayEffect("scoreSound", 1);
    audio->MuteAllSound();
    EXPECT_TRUE(music().mute());
    // Channels 1 to 4 are idle here and must be muted too, not just the one that is playing.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(mixer().effect(i)->mute()) << i;
    EXPECT_TRUE(mixer().effect(0)->isPlaying()) << "muted, not stopped";
    audio->UnMuteAllSound();
    EXPECT_FALSE(music().mute());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(mixer().effect(i)->mute()) << i;
}

TEST_F(Audio_Controller, MusicPitchSetOrMovedWithinTheChannelsRange) {
    boot();
    struct Case {
        float pitch;
        bool relative;
        float expect;
    } cases[] = {{0.5f, false, 0.5f}, {0.25f, true, 0.75f}, {-1, true, 0}, {5, false, 3}, {1, false, 1}};
    // The rows build on each other, so their order matters: 0.5 is set, 0.25 more makes 0.75, then
    // -1 would give -0.25 and is held at 0. The 5 is set outright and held at 3.
    for (const Case& c : cases) {
        audio->UpdateBGPitch(c.pitch, c.relative);
        EXPECT_FLOAT_EQ(music().pitch(), c.expect) << c.pitch << (c.relative ? " relative" : "");
    }
}

TEST_F(Audio_Controller, StoredEffectsOffHoldsEvenWithoutMusic) {
    // Music not wanted at all: no track is set up, but the stored effects switch still holds.
    engine.prefs().setInt("KEY_SFXOff", 1);
    engine.prefs().setInt("KEY_SoundOff", 1);
    audio = &engine.createObject("AudioController").addComponent<AudioController>();
    // Has to change between adding the component and the first frame, so boot() can't be used
    // here.
    audio->isMusicEnabled = false;
    engine.frame({});
    EXPECT_FALSE(music().isPlaying());
    // Unlike music that is merely switched off, which still has its track loaded on the channel.
    EXPECT_EQ(music().clip(), nullptr);
    EXPECT_FALSE(audio->isSFXEnabled);
    EXPECT_FALSE(audio->isEffectsEnabled);
    audio->PlayEffect("tapSound", 1);
    EXPECT_EQ(playing(), 0);
    audio->ToggleSound();  // nothing to start, nothing breaks
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(Audio_Controller, EffectsBeforeTheFirstFrameAndWithoutClipsBreakNothing) {
    audio = &engine.createObject("AudioController").addComponent<AudioController>();
    audio->PlayEffect("tapSound", 1);  // before its start
    EXPECT_EQ(clipOn(0), "tapSound");

    // Cleared for the second engine only; the next test's SetUp puts the bank back.
    AudioController::soundBank = nullptr;
    eng::Engine bare;
    auto& silent = bare.createObject("AudioController").addComponent<AudioController>();
    bare.frame({});
    silent.PlayEffect("scoreSound", 1);
    EXPECT_FALSE(bare.audio().effect(0)->isPlaying());
    EXPECT_FALSE(bare.audio().music().isPlaying());
    // Called twice so that both directions, off and on, are taken with no track to pause or start.
    silent.ToggleSound();
    silent.ToggleSound();
    silent.UnMuteAllSound();
}

TEST_F(Audio_Controller, TheSoundGoesWithItsController) {
    boot();
    audio->PlayEffect("deathSound", 1);
    // The controller must not be touched after this, so the checks below go through the static
    // instance and the engine's own mixer.
    engine.destroy(&audio->gameObject());
    engine.frame({});
    EXPECT_EQ(AudioController::instance, nullptr);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(playing(), 0);
}

TEST_F(Audio_Controller, OperationsByNameForScriptsAndButtons) {
    boot();
    auto& o = audio->gameObject();
    EXPECT_TRUE(o.sendMessage("PlayEffect", "scoreSound"));
    EXPECT_EQ(clipOn(0), "scoreSound");
    // The message carries a name and no volume, and the effect then plays at full volume.
    EXPECT_FLOAT_EQ(mixer().effect(0)->volume(), 1);
    EXPECT_TRUE(o.sendMessage("ToggleSound"));
    EXPECT_FALSE(audio->isEffectsEnabled);
    EXPECT_TRUE(o.sendMessage("ToggleSFX"));
    EXPECT_FALSE(audio->isSFXEnabled);
    EXPECT_TRUE(o.sendMessage("MuteAllSound"));
    EXPECT_TRUE(music().mute());
    EXPECT_TRUE(o.sendMessage("UnMuteAllSound"));
    EXPECT_FALSE(music().mute());
}

}  // namespace
