#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace {

using eng::AudioChannel;
using eng::AudioClip;
using eng::Mixer;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrameSamples = 735;  // one game frame at 44100 Hz

// The audio thread's clock, moved by hand so the render cursor's expectations are exact.
double gNow = 0;
double fakeClock() { return gNow; }

AudioClip sineClip(double hz, double seconds, float amp = 0.5f) {
    std::vector<float> s(size_t(seconds * AudioClip::kSampleRate + 0.5));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amp * float(std::sin(2 * 3.14159265358979 * hz * double(i) / AudioClip::kSampleRate));
    return AudioClip("sine", std::move(s));
}

AudioClip constantClip(float value, double seconds) {
    return AudioClip("dc", std::vector<float>(size_t(seconds * AudioClip::kSampleRate + 0.5), value));
}

// Sample i holds i / frames: the output tells where the render cursor is.
AudioClip rampClip(double seconds) {
    std::vector<float> s(size_t(seconds * AudioClip::kSampleRate + 0.5));
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(double(i) / double(s.size()));
    return AudioClip("ramp", std::move(s));
}

float peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::abs(x));
    return p;
}

int zeroCrossings(const std::vector<float>& v) {
    int n = 0;
    for (size_t i = 1; i < v.size(); ++i)
        if ((v[i - 1] < 0) != (v[i] < 0)) ++n;
    return n;
}

class MixerFixture : public ::testing::Test {
protected:
    // The device pulls one frame's worth of samples while the frame runs; then time passes and
    // the next frame begins by advancing the mixer. Returns that frame's mono output.
    std::vector<float> frame() {
        std::vector<float> out(kFrameSamples);
        mixer.mix(out.data(), kFrameSamples, 1);
        gNow += kFrame;
        mixer.advance(kFrame);
        return out;
    }
    std::vector<float> frames(int n) {
        std::vector<float> all;
        for (int i = 0; i < n; ++i) {
            auto f = frame();
            all.insert(all.end(), f.begin(), f.end());
        }
        return all;
    }
    // Game frames with no device at all.
    void advanceOnly(int n) {
        for (int i = 0; i < n; ++i) {
            gNow += kFrame;
            mixer.advance(kFrame);
        }
    }
    std::vector<float> mixNow(int samples) {
        std::vector<float> out(static_cast<size_t>(samples));
        mixer.mix(out.data(), samples, 1);
        return out;
    }

    struct ClockStart {
        ClockStart() { gNow = 100.0; }
    } clockStart_;  // before the mixer, which reads the clock when it is made
    Mixer mixer{5, &fakeClock};
};

using Audio_MixerPool = MixerFixture;

TEST_F(Audio_MixerPool, SixEffectsInOneFrameFivePlayTheSixthIsDropped) {
    AudioClip tap = sineClip(880, 0.1);
    std::vector<AudioChannel*> got;
    for (int i = 0; i < 6; ++i) got.push_back(mixer.playEffect(&tap, 0.8f));

    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(got[size_t(i)], mixer.effect(i)) << "request " << i << " takes the channels in creation order";
        EXPECT_TRUE(got[size_t(i)]->isPlaying());
    }
    EXPECT_EQ(got[5], nullptr);
    EXPECT_EQ(mixer.freeEffect(), nullptr);
    EXPECT_FALSE(mixer.music().isPlaying()) << "the music channel is never part of the pool";

    // The five end with their clip; the pool is whole again and starts from the first channel.
    advanceOnly(7);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(mixer.effect(i)->isPlaying());
    EXPECT_EQ(mixer.playEffect(&tap, 1), mixer.effect(0));
}

TEST_F(Audio_MixerPool, TheFirstIdleChannelInCreationOrderIsTaken) {
    AudioClip longClip = sineClip(440, 2.0), shortClip = sineClip(440, 0.05);
    mixer.effect(0)->play(&longClip);
    mixer.effect(1)->play(&shortClip);
    mixer.effect(2)->play(&longClip);
    advanceOnly(5);  // channel 1 has ended
    EXPECT_EQ(mixer.freeEffect(), mixer.effect(1));
    mixer.effect(1)->play(&longClip);
    EXPECT_EQ(mixer.freeEffect(), mixer.effect(3));
}

TEST_F(Audio_MixerPool, APausedChannelIsNotPlayingSoThePoolMayTakeIt) {
    AudioClip clip = sineClip(440, 1.0);
    for (int i = 0; i < 5; ++i) mixer.effect(i)->play(&clip);
    mixer.effect(3)->pause();
    EXPECT_FALSE(mixer.effect(3)->isPlaying());
    EXPECT_TRUE(mixer.effect(3)->isPaused());
    EXPECT_EQ(mixer.freeEffect(), mixer.effect(3));
}

TEST(Audio_MixerSetup, ThePoolSizeIsSetAtCreation) {
    struct Case {
        int asked, got;
    } cases[] = {{5, 5}, {1, 1}, {0, 0}, {-3, 0}, {1000, Mixer::kMaxEffectChannels}};
    for (const Case& c : cases) {
        Mixer m(c.asked, &fakeClock);
        EXPECT_EQ(m.effectCount(), c.got) << c.asked;
        EXPECT_EQ(m.effect(c.got), nullptr);
        EXPECT_EQ(m.effect(-1), nullptr);
        AudioClip clip = sineClip(440, 0.1);
        EXPECT_EQ(m.playEffect(&clip, 1) != nullptr, c.got > 0);
    }
}

using Audio_MixerChannel = MixerFixture;

TEST_F(Audio_MixerChannel, VolumeIsClampedToZeroToOne) {
    struct Case {
        float asked, kept;
    } cases[] = {{10, 1}, {1, 1}, {0.35f, 0.35f}, {0, 0}, {-2, 0}, {NAN, 0}};
    AudioChannel& ch = *mixer.effect(0);
    for (const Case& c : cases) {
        ch.setVolume(c.asked);
        EXPECT_FLOAT_EQ(ch.volume(), c.kept) << c.asked;
    }
    AudioClip clip = sineClip(440, 0.1);
    ch.play(&clip, 10);
    EXPECT_FLOAT_EQ(ch.volume(), 1);
}

TEST_F(Audio_MixerChannel, VolumeTenSoundsExactlyLikeVolumeOne) {
    AudioClip dc = constantClip(0.5f, 1.0);
    mixer.effect(0)->play(&dc, 10);
    auto loud = frame();
    EXPECT_FLOAT_EQ(peak(loud), 0.5f);
    mixer.effect(0)->play(&dc, 0.3f);
    auto soft = frame();
    EXPECT_NEAR(soft[0], 0.15f, 1e-6);
}

TEST_F(Audio_MixerChannel, AChannelEndsAfterItsLengthOverItsPitch) {
    struct Case {
        double length;
        float pitch;
        double busy;  // seconds of unscaled time
    } cases[] = {{0.5, 1, 0.5}, {0.5, 0.5f, 1.0}, {1.0, 2, 0.5}, {0.3, 1.5f, 0.2}};
    for (const Case& c : cases) {
        AudioClip clip = sineClip(440, c.length);
        AudioChannel& ch = *mixer.effect(0);
        ch.play(&clip, 1, c.pitch);
        int busyFrames = int(std::lround(c.busy / kFrame));
        advanceOnly(busyFrames - 1);
        EXPECT_TRUE(ch.isPlaying()) << c.length << " s at pitch " << c.pitch;
        EXPECT_NEAR(ch.time(), (busyFrames - 1) * kFrame * c.pitch, 1e-9);
        advanceOnly(1);
        EXPECT_FALSE(ch.isPlaying()) << c.length << " s at pitch " << c.pitch;
        EXPECT_EQ(ch.time(), 0);
    }
}

TEST_F(Audio_MixerChannel, HalfPitchHalvesTheRateOfTheSound) {
    AudioClip clip = sineClip(441, 2.0);
    mixer.effect(0)->play(&clip, 1, 1);
    int normal = zeroCrossings(frames(30));
    mixer.effect(0)->play(&clip, 1, 0.5f);
    int half = zeroCrossings(frames(30));
    EXPECT_NEAR(normal, 441, 3);  // two per cycle over half a second
    EXPECT_NEAR(half, normal / 2.0, 3);
}

TEST_F(Audio_MixerChannel, PitchZeroStandsStillAndStaysPlaying) {
    AudioClip clip = sineClip(440, 0.5);
    AudioChannel& ch = *mixer.effect(0);
    ch.play(&clip);
    advanceOnly(10);
    double at = ch.time();
    ch.setPitch(0);
    auto out = frames(600);  // ten seconds
    EXPECT_TRUE(ch.isPlaying());
    EXPECT_DOUBLE_EQ(ch.time(), at);
    EXPECT_EQ(peak(std::vector<float>(out.end() - kFrameSamples, out.end())), 0)
        << "a standing channel is silent, not a held sample";

    // Back to speed, it finishes the part it had left.
    ch.setPitch(1);
    advanceOnly(19);
    EXPECT_TRUE(ch.isPlaying());
    advanceOnly(1);
    EXPECT_FALSE(ch.isPlaying());
}

TEST_F(Audio_MixerChannel, PitchIsClampedAndABrokenValueIsIgnored) {
    AudioChannel& ch = mixer.music();
    ch.setPitch(0.25f);
    ch.setPitch(NAN);
    EXPECT_FLOAT_EQ(ch.pitch(), 0.25f);
    ch.setPitch(-1);
    EXPECT_FLOAT_EQ(ch.pitch(), 0);
    ch.setPitch(100);
    EXPECT_FLOAT_EQ(ch.pitch(), AudioChannel::kMaxPitch);
}

TEST_F(Audio_MixerChannel, TheDeathEffectTakesTheMusicDownToAStopAndBack) {
    // What the pitch tween does: 1 to 0 over 0.6 s, then back to 1 over 0.6 s, through the
    // tween property functions.
    AudioClip track = sineClip(220, 4.0);
    AudioChannel& music = mixer.music();
    music.play(&track, 0.35f, 1, true);
    frames(10);
    auto pitchAt = [](int frame) { return frame < 36 ? 1.0f - frame / 36.0f : (frame - 36) / 36.0f; };
    std::vector<float> out;
    double before = music.time();
    for (int f = 0; f <= 72; ++f) {
        float p = pitchAt(f);
        AudioChannel::writePitch(&music, &p);
        auto o = frame();
        out.insert(out.end(), o.begin(), o.end());
    }
    float read = -1;
    AudioChannel::readPitch(&music, &read);
    EXPECT_FLOAT_EQ(read, 1.0f);
    EXPECT_TRUE(music.isPlaying());
    // The clip moved by the area under the pitch curve: about 0.6 s of a 1.2 s stretch.
    EXPECT_NEAR(music.time() - before, 0.6 + kFrame, 0.02);
    // Quiet as it nears the bottom, silent once the fade has run at pitch 0.
    EXPECT_LT(peak(std::vector<float>(out.begin() + 34 * kFrameSamples + 100, out.begin() + 35 * kFrameSamples)), 0.1f);
    EXPECT_EQ(peak(std::vector<float>(out.begin() + 36 * kFrameSamples + 300, out.begin() + 37 * kFrameSamples)), 0)
        << "silent at the bottom";
    EXPECT_GT(peak(std::vector<float>(out.end() - kFrameSamples, out.end())), 0.15f);
    EXPECT_EQ(mixer.resyncCount(), 0u) << "the sound followed the slowing down without a jump";
    AudioChannel::writePitch(nullptr, &read);
    AudioChannel::readPitch(nullptr, &read);
    EXPECT_EQ(read, 0);
}

TEST_F(Audio_MixerChannel, LoopingMusicKeepsPlaying) {
    AudioClip track = sineClip(220, 0.25);
    AudioChannel& music = mixer.music();
    music.play(&track, 0.35f, 1, true);
    auto out = frames(600);  // forty times round
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GE(music.time(), 0);
    EXPECT_LT(music.time(), 0.25);
    EXPECT_NEAR(peak(std::vector<float>(out.end() - kFrameSamples, out.end())), 0.5f * 0.35f, 1e-3);
    EXPECT_EQ(mixer.resyncCount(), 0u) << "the render cursor kept up on its own";
}

// A clip that makes its frames from half-rate points as they are read plays like the same frames
// held whole, at any pitch and round the loop.
TEST_F(Audio_MixerChannel, AHalfRateClipPlaysLikeItsFramesHeldWhole) {
    std::vector<float> points(2756);  // a quarter second at 11025 Hz
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = float(AudioClip::toSample(0.5f * float(std::sin(2 * 3.14159265358979 * 330 * double(i) / 11025)))) /
                    AudioClip::kFullScale;
    const AudioClip half = AudioClip::halfRate("half", points, 22050);
    std::vector<float> frames(size_t(half.frames()));
    for (int i = 0; i < half.frames(); ++i) frames[size_t(i)] = half.sample(i);
    const AudioClip whole("whole", frames, 22050);
    Mixer other{5, &fakeClock};
    mixer.music().play(&whole, 0.6f, 0.8f, true);
    other.music().play(&half, 0.6f, 0.8f, true);
    float worst = 0, loudest = 0;
    for (int f = 0; f < 60; ++f) {
        std::vector<float> x(kFrameSamples), y(kFrameSamples);
        mixer.mix(x.data(), kFrameSamples, 1);
        other.mix(y.data(), kFrameSamples, 1);
        gNow += kFrame;
        mixer.advance(kFrame);
        other.advance(kFrame);
        for (int i = 0; i < kFrameSamples; ++i) {
            worst = std::max(worst, std::abs(x[size_t(i)] - y[size_t(i)]));
            loudest = std::max(loudest, std::abs(y[size_t(i)]));
        }
    }
    EXPECT_GT(loudest, 0.25f);
    EXPECT_LT(worst, 1.0f / AudioClip::kFullScale);
    EXPECT_TRUE(other.music().isPlaying());
}

TEST_F(Audio_MixerChannel, StopEndsTheChannelAndItsSoundWithoutAClick) {
    AudioClip dc = constantClip(0.5f, 2.0);
    AudioChannel& ch = *mixer.effect(0);
    ch.play(&dc);
    frames(2);
    ch.stop();
    EXPECT_FALSE(ch.isPlaying());
    auto tail = mixNow(kFrameSamples);
    EXPECT_GT(tail[0], 0.45f) << "the sound glides out";
    EXPECT_EQ(tail.back(), 0);
    for (size_t i = 1; i < tail.size(); ++i) ASSERT_LE(tail[i], tail[i - 1]);
    EXPECT_EQ(peak(mixNow(kFrameSamples)), 0);
}

TEST_F(Audio_MixerChannel, PauseHoldsThePositionAndUnpauseGoesOn) {
    AudioClip clip = sineClip(440, 1.0);
    AudioChannel& ch = *mixer.effect(0);
    ch.play(&clip);
    frames(10);
    ch.pause();
    double at = ch.time();
    auto out = frames(30);
    EXPECT_DOUBLE_EQ(ch.time(), at);
    EXPECT_EQ(peak(std::vector<float>(out.end() - kFrameSamples, out.end())), 0);
    ch.unpause();
    EXPECT_TRUE(ch.isPlaying());
    frame();
    EXPECT_NEAR(ch.time(), at + kFrame, 1e-9);
}

TEST_F(Audio_MixerChannel, MissingClipsAndBrokenCallsDoNothing) {
    AudioChannel& ch = *mixer.effect(0);
    ch.play(nullptr);
    EXPECT_FALSE(ch.isPlaying());
    AudioClip empty("empty", {});
    ch.play(&empty);
    EXPECT_FALSE(ch.isPlaying());
    ch.play();
    ch.unpause();
    ch.stop();
    EXPECT_EQ(ch.time(), 0);
    mixer.advance(-1);
    mixer.advance(NAN);
    mixer.mix(nullptr, 512, 2);
    float buf[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    mixer.mix(buf, 0, 2);
    mixer.mix(buf, 4, 2);
    EXPECT_EQ(peak(std::vector<float>(buf, buf + 8)), 0);
}

TEST_F(Audio_MixerChannel, ChangingTheClipStopsTheChannel) {
    AudioClip a = sineClip(440, 1.0), b = sineClip(660, 1.0);
    AudioChannel& ch = mixer.music();
    ch.play(&a, 0.35f, 1, true);
    ch.setClip(&b);
    EXPECT_FALSE(ch.isPlaying());
    EXPECT_EQ(ch.clip(), &b);
    ch.play();  // the controller's way: clip, volume and loop first, then play
    EXPECT_TRUE(ch.isPlaying());
    EXPECT_TRUE(ch.loop());
    EXPECT_FLOAT_EQ(ch.volume(), 0.35f);
}

using Audio_MixerMute = MixerFixture;

TEST_F(Audio_MixerMute, MuteSilencesTheOutputWhileTheStateGoesOn) {
    struct Case {
        const char* what;
        bool global;
    } cases[] = {{"global mute", true}, {"channel mute", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioClip clip = sineClip(440, 0.5);
        AudioChannel& ch = *mixer.effect(1);
        ch.play(&clip);
        EXPECT_GT(peak(frame()), 0.4f);
        if (c.global) mixer.setMuted(true);
        else ch.setMute(true);
        frame();  // the fade down
        EXPECT_EQ(peak(frames(10)), 0);
        EXPECT_TRUE(ch.isPlaying());
        EXPECT_NEAR(ch.time(), 12 * kFrame, 1e-9);
        frames(18);
        EXPECT_FALSE(ch.isPlaying()) << "a muted clip ends on time";
        if (c.global) mixer.setMuted(false);
        else ch.setMute(false);
    }
}

TEST_F(Audio_MixerMute, UnmutingMidClipPicksUpWhereTheClipHasGot) {
    AudioClip ramp = rampClip(1.0);
    AudioChannel& ch = *mixer.effect(0);
    ch.play(&ramp);
    mixer.setMuted(true);
    frames(30);
    mixer.setMuted(false);
    auto out = frame();
    float expected = float(ch.time());  // the ramp's value is its position in seconds here
    EXPECT_NEAR(out.back(), expected, 0.01f);
}

TEST_F(Audio_MixerMute, GlobalPauseHoldsEveryChannelAndKeepsThemPlaying) {
    AudioClip clip = sineClip(440, 0.5), track = sineClip(220, 1.0);
    mixer.effect(0)->play(&clip);
    mixer.music().play(&track, 0.35f, 1, true);
    frames(5);
    mixer.setPaused(true);
    double fx = mixer.effect(0)->time(), mus = mixer.music().time();
    frame();
    EXPECT_EQ(peak(frames(60)), 0);
    EXPECT_TRUE(mixer.effect(0)->isPlaying());
    EXPECT_TRUE(mixer.music().isPlaying());
    EXPECT_DOUBLE_EQ(mixer.effect(0)->time(), fx);
    EXPECT_DOUBLE_EQ(mixer.music().time(), mus);
    mixer.setPaused(false);
    EXPECT_GT(peak(frame()), 0);
    EXPECT_NEAR(mixer.effect(0)->time(), fx + kFrame, 1e-9);
}

using Audio_MixerRender = MixerFixture;

TEST_F(Audio_MixerRender, OutputIsTheSameOnEveryOutputChannel) {
    AudioClip clip = sineClip(440, 0.5);
    mixer.effect(0)->play(&clip);
    std::vector<float> stereo(512 * 2);
    mixer.mix(stereo.data(), 512, 2);
    EXPECT_GT(peak(stereo), 0.4f);
    for (int i = 0; i < 512; ++i) ASSERT_EQ(stereo[size_t(2 * i)], stereo[size_t(2 * i + 1)]);
}

TEST_F(Audio_MixerRender, TheSumIsLimitedBelowFullScale) {
    AudioClip dc = constantClip(0.5f, 1.0);
    for (int i = 0; i < 5; ++i) mixer.playEffect(&dc, 1);
    EXPECT_NEAR(peak(frame()), 0.98f, 1e-4);
}

// Effects that start in one frame (the coin count-up's score sounds) add up far past full scale:
// the sum is limited smoothly, never cut flat, and a sound alone keeps its level.
TEST_F(Audio_MixerRender, LoudSoundsTogetherDoNotClipAndOneAloneIsUntouched) {
    std::vector<AudioClip> clips;
    for (double hz : {220.0, 331.0, 447.0, 523.0, 661.0}) clips.push_back(sineClip(hz, 1.0, 0.9f));
    for (auto& c : clips) mixer.playEffect(&c, 1);
    auto out = frames(30);
    EXPECT_LE(peak(out), 0.98f + 1e-6f);
    EXPECT_GT(peak(out), 0.9f) << "limited, not silenced";
    // Clipping holds the wave flat at the limit over runs of samples; the limiter reaches the
    // limit only at the tops of peaks.
    int flat = 0;
    for (size_t i = 2; i < out.size(); ++i) {
        auto atLimit = [&](size_t k) { return std::abs(out[k]) >= 0.98f - 1e-5f; };
        flat += atLimit(i) && atLimit(i - 1) && atLimit(i - 2);
    }
    EXPECT_LT(flat, 10);

    mixer.stopAll();
    frames(20);  // the gain comes back once the loud stretch is over
    AudioClip alone = sineClip(440, 1.0, 0.95f);
    mixer.playEffect(&alone, 1);
    auto solo = frames(10);
    for (size_t i = 0; i < solo.size(); i += 17) ASSERT_NEAR(solo[i], alone.sample(int(i)), 1e-6) << "sample " << i;
}

TEST_F(Audio_MixerRender, TheCursorStartsAtTheClipsStartAndFollowsTheFrames) {
    AudioClip ramp = rampClip(1.0);
    mixer.effect(0)->play(&ramp);
    auto out = frames(30);
    for (size_t i = 0; i < out.size(); i += 997) ASSERT_NEAR(out[i], float(double(i) / AudioClip::kSampleRate), 1e-4) << i;
    EXPECT_EQ(mixer.resyncCount(), 0u);
}

TEST_F(Audio_MixerRender, ACursorThatFallsBehindJumpsToTheGamesPosition) {
    AudioClip ramp = rampClip(2.0);
    AudioChannel& ch = *mixer.effect(0);
    ch.play(&ramp);
    frames(3);
    advanceOnly(20);  // the device missed a third of a second
    auto out = mixNow(64);
    EXPECT_EQ(mixer.resyncCount(), 1u);
    EXPECT_NEAR(out[0], float(ch.time() / 2.0), 1e-4);
}

TEST_F(Audio_MixerRender, ASmallDriftIsLeftAlone) {
    AudioClip ramp = rampClip(2.0);
    AudioChannel& ch = *mixer.effect(0);
    ch.play(&ramp);
    frames(3);
    auto before = mixNow(kFrameSamples);  // one frame ahead of the game
    auto after = frame();
    EXPECT_EQ(mixer.resyncCount(), 0u);
    EXPECT_NEAR(after[0] - before.back(), 1.0f / ramp.frames(), 1e-4) << "no jump in the sound";
}

TEST_F(Audio_MixerRender, ASoundStartsFromItsFirstSampleThoughTheGameCountedAFrame) {
    // The engine advances after the game's own calls: by the time the device looks, the game has
    // counted the new sound a frame in. The attack is kept, and the lag is not taken for drift.
    AudioClip ramp = rampClip(2.0);
    mixer.effect(0)->play(&ramp);
    gNow += kFrame;
    mixer.advance(kFrame);
    auto out = frames(40);
    EXPECT_EQ(out[0], 0.0f);
    for (size_t i = 1; i < out.size(); ++i) ASSERT_NEAR(out[i] - out[i - 1], 1.0f / ramp.frames(), 1e-4) << "a jump at " << i;
    EXPECT_EQ(mixer.resyncCount(), 0u);
}

TEST_F(Audio_MixerRender, TheTailOfAClipThatEndedPlaysOutWhole) {
    AudioClip dc = constantClip(0.5f, 0.1);
    mixer.effect(0)->play(&dc);
    gNow += kFrame;
    mixer.advance(kFrame);  // the sound lags the game by a frame from the start
    auto out = frames(10);
    EXPECT_FALSE(mixer.effect(0)->isPlaying());
    long full = std::count(out.begin(), out.end(), 0.5f);
    EXPECT_EQ(full, dc.frames()) << "every sample once, none faded away at the game's end";
}

TEST_F(Audio_MixerRender, AClipShorterThanAFrameStillSounds) {
    AudioClip blip = constantClip(0.5f, 0.005);
    mixer.effect(0)->play(&blip);
    advanceOnly(1);  // over for the game before the device has looked
    EXPECT_FALSE(mixer.effect(0)->isPlaying());
    auto out = mixNow(kFrameSamples);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0.5f), blip.frames());
}

TEST_F(Audio_MixerRender, ADeviceThatStartsLateJoinsWhereTheGameIs) {
    AudioClip ramp = rampClip(2.0), blip = constantClip(0.5f, 0.05);
    mixer.effect(0)->play(&ramp);
    mixer.effect(1)->play(&blip);
    advanceOnly(30);
    auto out = mixNow(16);
    EXPECT_NEAR(out[0], 0.25f, 1e-4) << "half a second into a two-second ramp";
    EXPECT_EQ(mixer.resyncCount(), 0u);
    // The blip ended long ago: nothing of it is heard now.
    mixer.effect(0)->stop();
    mixNow(kFrameSamples);
    EXPECT_EQ(peak(mixNow(kFrameSamples)), 0);
}

TEST_F(Audio_MixerRender, BetweenFramesTheCursorRunsOnTheClock) {
    // The game stalls for half a second; the sound goes on meanwhile and no jump is needed.
    AudioClip ramp = rampClip(2.0);
    mixer.effect(0)->play(&ramp);
    frames(3);
    for (int i = 0; i < 30; ++i) {
        gNow += kFrame;
        mixNow(kFrameSamples);
    }
    EXPECT_EQ(mixer.resyncCount(), 0u);
    auto out = mixNow(1);
    EXPECT_NEAR(out[0], float((33.0 * kFrameSamples) / ramp.frames()), 1e-4);
}

TEST_F(Audio_MixerRender, TheOutputRateScalesTheStep) {
    AudioClip clip = sineClip(441, 2.0);
    mixer.setOutputRate(88200);
    mixer.effect(0)->play(&clip);
    std::vector<float> out(44100);
    mixer.mix(out.data(), 44100, 1);
    EXPECT_NEAR(zeroCrossings(out), 441, 3) << "half a second of sound in 44100 frames";
}

TEST(Audio_MixerThreads, TheGameAndTheAudioThreadCanWorkAtOnce) {
    Mixer mixer(5);
    AudioClip clip = sineClip(440, 0.05), track = sineClip(110, 0.5);
    mixer.music().play(&track, 0.35f, 1, true);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> buf(256 * 2);
        while (!done.load()) mixer.mix(buf.data(), 256, 2);
    });
    for (int i = 0; i < 20000; ++i) {
        mixer.playEffect(&clip, 0.8f);
        mixer.music().setPitch(float(i % 100) / 100.0f);
        if (i % 7 == 0) mixer.effect(i % 5)->stop();
        mixer.advance(kFrame);
    }
    // On a busy machine the audio thread may not have run yet: give it a moment to mix once.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.framesMixed() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    done = true;
    audio.join();
    EXPECT_GT(mixer.framesMixed(), 0u);
    EXPECT_TRUE(mixer.music().isPlaying());
}

}  // namespace
