/*
 * Plays generated sound files through the AudioManager singleton and reads back its three audio
 * sources for music, effects and voices. Volumes start as small steps saved in SaveManager,
 * numbers are turned into file names by JSON tables, and files are looked up in the content folder
 * and the cache folder. Time passes only through Frames, at 60 frames a second, so fades, clip
 * ends and callbacks are checked by counting frames against the known clip lengths.
 */
#include "FileManagerTestSupport.h"

#include "game/framework/AudioManager.h"
#include "game/framework/NuvaNuvaKunManager.h"
#include "game/framework/SaveManager.h"

namespace game::test {
namespace {

using Common = SaveKey::Common;

class AudioManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        // The base class goes first, because the folders written to below come from it.
        ServicesTest::SetUp();
        WriteBytes(contentDir_ + "/Sounds/game.wav", Wav(5.0));
        WriteBytes(contentDir_ + "/Sounds/other.wav", Wav(5.0));
        WriteBytes(contentDir_ + "/Sounds/button00.wav", Wav(0.3));
        WriteBytes(contentDir_ + "/Sounds/Voices/v01.wav", Wav(1.0));
        WriteBytes(cacheDir_ + "/cached_voice.ogg", Wav(0.5)); // decoded by content
        // The table entries do not match the files exactly: "bgm/game.ogg" has to lead to
        // Sounds/game.wav and "button00.mp3" to button00.wav. Entry "3" is a name that must not
        // resolve at all.
        const std::string tables = contentDir_ + "/infos/nuvanuva/";
        WriteBytes(tables + "conf_bgm.json", R"({"1": "bgm/game.ogg"})");
        WriteBytes(tables + "conf_se.json", R"({"1": "button00.mp3"})");
        WriteBytes(tables + "conf_voice.json", R"({"1": "v01.wav", "2": "cached_voice.ogg", "3": ".."})");
    }
    void TearDown() override {
        ServicesTest::TearDown();
        // The save data lives in a singleton of its own. Left alone, steps saved by one test would
        // spoil the next, above all the one that expects the defaults.
        SaveManager::DestroyInstance();
    }

    // Only writes the steps; volumes already in use stay as they are until a later call on
    // AudioManager reads the saved values again.
    static void SaveSteps(int bgm, int se, int voice) {
        SaveManager& save = SaveManager::Instance();
        save.SetInt(SaveKey::SaveFileName::common, SaveKey::GetSaveKey(Common::SoundBgmVol), bgm);
        save.SetInt(SaveKey::SaveFileName::common, SaveKey::GetSaveKey(Common::SoundSEVol), se);
        save.SetInt(SaveKey::SaveFileName::common, SaveKey::GetSaveKey(Common::SoundVoiceVol), voice);
    }
    static AudioManager& Audio() { return *AudioManager::Instance(); }
};

TEST_F(AudioManagerTest, DefaultStepsUntilSaved) {
    // Nothing is saved yet. Against the step table of the next test these volumes match step 1 for
    // music, 2 for effects and 3 for voices.
    Audio().SetVolume(Sounds::All);
    EXPECT_FLOAT_EQ(Audio().BgmVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Audio().SEVolume(), 0.75f);
    EXPECT_FLOAT_EQ(Audio().VoiceVolume(), 1.0f);
}

TEST_F(AudioManagerTest, SavedStepsBecomeVolumesClampedToTheTable) {
    struct Case {
        int step;
        float volume;
    };
    // The volumes are looked up, not computed evenly: steps 0 to 3 give 0, 0.25, 0.75 and 1. Out
    // of range steps go to the nearest end, so -4 acts as 0 and 9 as 3.
    const Case cases[] = {{0, 0.0f}, {1, 0.25f}, {2, 0.75f}, {3, 1.0f}, {-4, 0.0f}, {9, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        SaveSteps(c.step, c.step, c.step);
        // Each round plays the same music, and a key that is already playing is not started again,
        // so the music is stopped first.
        Audio().StopResetBgm();
        Audio().PlayBgm("Sounds/game", true);
        Audio().PlayVoice("Sounds/Voices/v01", {}, 0.0f);
        EXPECT_FLOAT_EQ(Audio().BgmAudioSource().Volume(), c.volume);
        EXPECT_FLOAT_EQ(Audio().VoiceAudioSource().Volume(), c.volume);
        EXPECT_FLOAT_EQ(Audio().SEVolume(), c.volume);
    }
}

TEST_F(AudioManagerTest, SetVolumeTouchesOnlyItsChannels) {
    SaveSteps(3, 3, 3);
    Audio().SetVolume(Sounds::All);
    // All three saved steps drop to 0, but a channel takes its new value only when SetVolume names
    // it; the others must still show 1.
    SaveSteps(0, 0, 0);
    Audio().SetVolume(Sounds::SE);
    EXPECT_FLOAT_EQ(Audio().BgmVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Audio().SEVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Audio().VoiceVolume(), 1.0f);
    Audio().SetVolume(Sounds::Voice);
    EXPECT_FLOAT_EQ(Audio().VoiceVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Audio().BgmVolume(), 1.0f);
}

TEST_F(AudioManagerTest, FadeOutStopsAndTheNextPlayIsAtTheSavedVolume) {
    SaveSteps(3, 2, 3);
    Audio().PlayBgm("Sounds/game", true);
    // Half a second is 30 frames: after 15 the volume is about halfway down, and after 45 the fade
    // is over and the source has stopped.
    Audio().StopBgm(0.5f);
    EXPECT_TRUE(Audio().IsBgmFadeOut());
    Frames(15); // a quarter second
    EXPECT_TRUE(Audio().BgmAudioSource().IsPlaying());
    EXPECT_GT(Audio().BgmAudioSource().Volume(), 0.05f); // lowered, not yet silent
    EXPECT_LT(Audio().BgmAudioSource().Volume(), 0.95f);
    Frames(30);
    EXPECT_FALSE(Audio().BgmAudioSource().IsPlaying());
    EXPECT_FALSE(Audio().IsBgmFadeOut());

    Audio().PlayBgm("Sounds/game", true);
    EXPECT_TRUE(Audio().BgmAudioSource().IsPlaying());
    // The fade lowered the source's volume to nothing, so a new play has to put back the saved
    // one, or the music would run unheard.
    EXPECT_FLOAT_EQ(Audio().BgmAudioSource().Volume(), 1.0f);
}

TEST_F(AudioManagerTest, MusicAskedForWhileFadingOutKeepsPlaying) {
    SaveSteps(2, 2, 3);
    Audio().PlayBgm("Sounds/game", true);
    Frames(30);
    const double before = Audio().BgmAudioSource().Time();
    Audio().StopBgm(0.2f);
    Frames(3);
    // Asking for the same key during the fade cancels the fade and restores the volume; the 12
    // frame fade has only run for 3.
    Audio().PlayBgm("Sounds/game", true);
    Frames(60); // well past the fade's end
    EXPECT_TRUE(Audio().BgmAudioSource().IsPlaying());
    EXPECT_FALSE(Audio().IsBgmFadeOut());
    EXPECT_FLOAT_EQ(Audio().BgmAudioSource().Volume(), 0.75f);
    // The position was about 0.5 s and 63 frames add about 1.05 s, giving 1.55. A restart would
    // have reached only about 1.0, below the limit of 1.4.
    EXPECT_GT(Audio().BgmAudioSource().Time(), before + 0.9); // not restarted
}

TEST_F(AudioManagerTest, OtherMusicDuringAFadeCompletesItFirst) {
    SaveSteps(3, 2, 3);
    Audio().PlayBgm("Sounds/game", true);
    Audio().StopBgm(1.0f);
    Frames(2);
    Audio().PlayBgm("Sounds/other", true);
    // These 90 frames are 1.5 s, longer than the 1 s fade. A fade left running would by now have
    // silenced or stopped the new music.
    Frames(90);
    EXPECT_TRUE(Audio().BgmAudioSource().IsPlaying());
    EXPECT_EQ(Audio().BgmAudioSource().Clip()->Name(), "other");
    EXPECT_EQ(Audio().PlayingBgmKey(), "Sounds/other");
    EXPECT_FLOAT_EQ(Audio().BgmAudioSource().Volume(), 1.0f);
}

TEST_F(AudioManagerTest, SameMusicIsNotRestartedButCanStartAgainAfterAStop) {
    Audio().PlayBgm("Sounds/game", true);
    Frames(30);
    Audio().PlayBgm("Sounds/game", true);
    // Half a second has passed, so a position near zero would mean that the second call had
    // restarted the clip.
    EXPECT_GT(Audio().BgmAudioSource().Time(), 0.4);
    // A fade time of 0 stops within the call, with no frame needed. The stop must also end the
    // "already playing" state, otherwise the next play of the same key would be ignored.
    Audio().StopBgm(0.0f);
    EXPECT_FALSE(Audio().BgmAudioSource().IsPlaying());
    Audio().PlayBgm("Sounds/game", true);
    EXPECT_TRUE(Audio().BgmAudioSource().IsPlaying());
    EXPECT_LT(Audio().BgmAudioSource().Time(), 0.1);
}

TEST_F(AudioManagerTest, NumbersNameFilesWithoutFolderOrExtension) {
    // Number 1 gives "bgm/game.ogg"; folder and extension are cut off and "Sounds/" is put in
    // front, which makes the key "Sounds/game".
    Audio().PlayBgm(1, true);
    EXPECT_EQ(Audio().PlayingBgmKey(), "Sounds/game");
    EXPECT_TRUE(Audio().BgmAudioSource().IsPlaying());
    Audio().PlaySE(1);
    ASSERT_TRUE(Audio().SeAudioSource().IsPlaying());
    EXPECT_EQ(Audio().SeAudioSource().Clip()->Name(), "button00");
    EXPECT_TRUE(Audio().SeAudioSource().Loop());
    // One second is more than three times the clip's 0.3 s, so only looping can keep it playing
    // until StopSE.
    Frames(60);
    EXPECT_TRUE(Audio().SeAudioSource().IsPlaying());
    Audio().StopSE();
    EXPECT_FALSE(Audio().SeAudioSource().IsPlaying());
}

TEST_F(AudioManagerTest, LayeredOneShotsReportWhenTheChannelFallsSilent) {
    int first = 0;
    int second = 0;
    Audio().PlaySEOneShot(
        "Sounds/button00", [&] { ++first; }, true); // 0.3 s
    Frames(6);
    Audio().PlaySEOneShot(
        "Sounds/button00", [&] { ++second; }, false); // plays over it, ends at 0.4 s
    Frames(12);                                       // 0.3 s in
    EXPECT_TRUE(Audio().IsSEOneShotPlaying());
    // The first sound's own 0.3 s are over, but both share a channel and the second lasts until
    // 0.4 s. Callbacks wait for the whole channel to fall silent, and then each runs once.
    EXPECT_EQ(first, 0);
    Frames(12); // 0.5 s in
    EXPECT_FALSE(Audio().IsSEOneShotPlaying());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AudioManagerTest, VoicesPlayFromAnOffsetAndFromTheCacheFolder) {
    struct Case {
        const char* name;
        std::function<void(AudioManager::Action)> play;
        // The position expected right after the start. The cached rows ask for 0.3 s but begin at
        // 0: the offset applies to the voice from the content folder only.
        double startTime;
        int framesToEnd;
    };
    const std::vector<Case> cases = {
        {"table voice from 0.5 s", [](AudioManager::Action a) { Audio().PlayVoice(1, std::move(a), 0.5f); },
         0.5, 40},
        {"cached voice by number", [](AudioManager::Action a) { Audio().PlayVoice(2, std::move(a), 0.3f); },
         0.0, 40},
        {"cached voice by path",
         [](AudioManager::Action a) { Audio().PlayVoice("Sounds/Voices/cached_voice", std::move(a), 0.3f); },
         0.0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int finished = 0;
        c.play([&] { ++finished; });
        ASSERT_TRUE(Audio().VoiceAudioSource().IsPlaying());
        EXPECT_NEAR(Audio().VoiceAudioSource().Time(), c.startTime, 0.01);
        // Each case has 0.5 s left to play, 30 frames: the 1 s table voice from its middle, the
        // 0.5 s cached voice from its start. Forty frames leave a margin.
        Frames(c.framesToEnd);
        EXPECT_FALSE(Audio().VoiceAudioSource().IsPlaying());
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(AudioManagerTest, DownloadedMusicAndEffectsAreFoundFlatInTheCacheFolder) {
    // The files lie directly in the cache folder, while the keys below still carry "Sounds/"; the
    // lookup has to drop that part there.
    WriteBytes(cacheDir_ + "/bgm_extra.mp3", Wav(0.5));
    WriteBytes(cacheDir_ + "/se_extra.ogg", Wav(0.2));
    Audio().PlayBgm("Sounds/bgm_extra", false);
    ASSERT_TRUE(Audio().BgmAudioSource().IsPlaying());
    EXPECT_FALSE(Audio().BgmAudioSource().Loop());
    int finished = 0;
    Audio().PlaySEOneShot(
        "Sounds/se_extra", [&] { ++finished; }, true);
    EXPECT_TRUE(Audio().IsSEOneShotPlaying());
    // Twenty frames are 0.33 s, past the 0.2 s effect; twenty more reach 0.67 s, past the 0.5 s
    // music, which ends because it does not loop.
    Frames(20);
    EXPECT_EQ(finished, 1);
    Frames(20);
    EXPECT_FALSE(Audio().BgmAudioSource().IsPlaying());
}

TEST_F(AudioManagerTest, ANewerDownloadedTableReplacesTheBuiltInOneForSoundsOnly) {
    // The downloaded table maps the same number 1 to other music, so the key played shows which
    // table was used.
    WriteBytes(cacheDir_ + "/AppJSON/conf_bgm.json", R"({"1": "other.ogg"})");
    Audio().PlayBgm(1, true);
    EXPECT_EQ(Audio().PlayingBgmKey(), "Sounds/other");

    NuvaNuvaKunManager* store = NuvaNuvaKunManager::Instance();
    Frames(1);
    // The settings store keeps its built-in entry, so code that reads it does not see what the
    // sound lookup took from the cache folder.
    EXPECT_EQ(store->GetSettingJson()[NuvaNuvaKunManager::KEY_BGM]["1"], "bgm/game.ogg");
}

TEST_F(AudioManagerTest, SoundsFoundNowhereAreSilent) {
    int finished = 0;
    Audio().PlaySEOneShot(
        "Sounds/nothing", [&] { ++finished; }, true);
    Audio().PlayVoice(
        3, [&] { ++finished; }, 0.0f); // ".." never reaches a file
    Audio().PlayVoice(
        99, [&] { ++finished; }, 0.0f);
    Audio().PlaySE("Sounds/nothing", false);
    Frames(30);
    // A sound that cannot be found drops its callback instead of running it, so nothing that has
    // to happen may depend on that callback alone.
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(Audio().IsSEOneShotPlaying());
    EXPECT_FALSE(Audio().VoiceAudioSource().IsPlaying());
}

TEST(AudioManagerNames, ExtensionTrimRemovesEveryKnownExtension) {
    EXPECT_EQ(AudioManager::ParseExtensionTrim("se_door.ogg"), "se_door");
    // Trimming goes on past the last extension, so both ".mp3" and ".wav" go. Folders and unknown
    // extensions such as ".flac" are left in place.
    EXPECT_EQ(AudioManager::ParseExtensionTrim("a.wav.mp3"), "a");
    EXPECT_EQ(AudioManager::ParseExtensionTrim("bgm/x.mp3"), "bgm/x");
    EXPECT_EQ(AudioManager::ParseExtensionTrim("x.flac"), "x.flac");
}

} // namespace
} // namespace game::test
