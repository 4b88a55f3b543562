/*
 * Checks playback state and position of audio sources against a clock the tests move by hand, so
 * no test waits for real time. The fixture points the audio system's clock at its own `now` and
 * builds a two-second clip from generated WAV bytes. A test starts a source, adds seconds to `now`
 * and asks the source where it is. Some checks need AudioSystem::Update to run first, such as the
 * one that a finished source reads zero again.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/Wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

using namespace engine;

namespace {

// A mono 16-bit WAV of a quiet sine.
std::string Wav(double seconds) {
    // The samples stay between -1000 and 1000, so the cast to 16 bits cannot overflow.
    return test_support::Wav(
        seconds, 22050, [](std::uint32_t i) { return static_cast<std::int16_t>(1000 * std::sin(i * 0.05)); });
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSystem::SetClock([this] { return now; });
        std::string error;
        clip = AudioClip::FromBytes(Wav(2.0), "tone", &error);
        // A fatal failure in SetUp keeps the test body from running, so the tests use clip without
        // a null check.
        ASSERT_NE(clip, nullptr) << error;
    }
    // The installed clock captures this fixture, so it has to go before the fixture does.
    void TearDown() override { AudioSystem::SetClock(nullptr); }

    // In seconds. It starts away from zero, so a position taken from the raw clock would stand
    // out.
    double now = 100.0;
    std::shared_ptr<AudioClip> clip;
};

TEST_F(AudioSourceTest, ClipKnowsItsLength) {
    EXPECT_NEAR(clip->Length(), 2.0, 0.01);
}

TEST_F(AudioSourceTest, PlaysFromAnOffsetUntilTheEnd) {
    AudioSource source;
    source.SetClip(clip);
    source.PlayFrom(0.5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5, 1e-6);
    now += 1.0;
    EXPECT_NEAR(source.Time(), 1.5, 1e-6);
    EXPECT_TRUE(source.IsPlaying());
    // Two seconds after a start at 0.5 is 2.5, past the two-second clip. IsPlaying turns false
    // before any Update.
    now += 1.0;
    EXPECT_FALSE(source.IsPlaying());
    AudioSystem::Update();
    EXPECT_NEAR(source.Time(), 0.0, 1e-6);
}

TEST_F(AudioSourceTest, LoopWrapsTheTime) {
    AudioSource source(AudioBus::Music);
    source.SetClip(clip);
    source.SetLoop(true);
    source.PlayFrom(1.5);
    // 1.5 + 1.0 = 2.5, which wraps by the clip length of 2.0 to 0.5.
    now += 1.0;
    AudioSystem::Update();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5, 1e-6);
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndUnPauseGoesOn) {
    AudioSource source;
    source.SetClip(clip);
    source.Play();
    now += 0.25;
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // Time spent paused must not count: 0.25 is held here, and 0.5 more after UnPause gives 0.75.
    now += 5.0;
    EXPECT_NEAR(source.Time(), 0.25, 1e-6);
    source.UnPause();
    now += 0.5;
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.75, 1e-6);
}

TEST_F(AudioSourceTest, StopRewinds) {
    AudioSource source;
    source.SetClip(clip);
    source.PlayFrom(1.0);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);
    source.Play();
    EXPECT_NEAR(source.Time(), 0.0, 1e-6);
}

TEST_F(AudioSourceTest, SetTimeWhilePlayingMovesThePosition) {
    AudioSource source;
    source.SetClip(clip);
    source.Play();
    now += 0.5;
    source.SetTime(1.8);
    EXPECT_NEAR(source.Time(), 1.8, 1e-6);
    // 1.8 + 0.3 = 2.1 is past the end, though only 0.8 seconds passed since Play.
    now += 0.3;
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OffsetsPastTheEndAreClamped) {
    AudioSource source;
    source.SetClip(clip);
    source.PlayFrom(-3.0);
    EXPECT_NEAR(source.Time(), 0.0, 1e-6);
    source.PlayFrom(99.0);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutClipDoesNothing) {
    AudioSource source;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);
}

TEST_F(AudioSourceTest, BusVolumesAreKeptAndClamped) {
    AudioSystem::SetBusVolume(AudioBus::Music, 0.3f);
    AudioSystem::SetBusVolume(AudioBus::Effect, 7.0f);
    EXPECT_FLOAT_EQ(AudioSystem::BusVolume(AudioBus::Music), 0.3f);
    EXPECT_FLOAT_EQ(AudioSystem::BusVolume(AudioBus::Effect), 1.0f);
    // Bus volumes belong to the audio system, not to a source, so Music goes back to full for
    // later tests. Effect is already at 1 through the clamp.
    AudioSystem::SetBusVolume(AudioBus::Music, 1.0f);
}

TEST(AudioClipTest, BadBytesGiveAnError) {
    std::string error;
    EXPECT_EQ(AudioClip::FromBytes("RIFF garbage", "broken", &error), nullptr);
    EXPECT_NE(error.find("broken"), std::string::npos);
}

} // namespace

namespace {

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndCountAsPlaying) {
    AudioSource source;
    std::string error;
    auto shortClip = AudioClip::FromBytes(Wav(0.5), "short", &error);
    ASSERT_NE(shortClip, nullptr) << error;
    source.PlayOneShot(shortClip);
    EXPECT_TRUE(source.IsPlaying());
    // A one-shot sounds without becoming the source's clip.
    EXPECT_EQ(source.Clip(), nullptr);
    now += 0.3;
    source.PlayOneShot(shortClip, 0.5f);
    // At 0.6 the first one-shot (0 to 0.5) is over and the second (0.3 to 0.8) is not. At 0.9 both
    // are.
    now += 0.3;
    EXPECT_TRUE(source.IsPlaying()) << "the second one-shot still plays";
    now += 0.3;
    AudioSystem::Update();
    EXPECT_FALSE(source.IsPlaying());

    source.SetClip(clip);
    source.Play();
    source.PlayOneShot(shortClip);
    // One Stop has to end both the clip and the one-shot, as the clock does not move in between.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, MuteKeepsPlaying) {
    AudioSource source;
    source.SetClip(clip);
    source.SetMute(true);
    source.Play();
    EXPECT_TRUE(source.Mute());
    EXPECT_TRUE(source.IsPlaying());
}

} // namespace
