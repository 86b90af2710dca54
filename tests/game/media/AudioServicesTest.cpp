/*
 * Runs AudioServices and SoundServices on generated tones, with a loopback audio device and a
 * sound table built in memory. The fixture writes the tones into bundles, loads all but one of
 * them and adds a component that steps the service every frame. A fixture test registers the
 * table, calls InitData, starts sounds, lets frames pass and then looks at the playing sources,
 * the idle pool and the completion counts. Frames last a thirtieth of a second, so a 0.3 s clip is
 * over within 15 of them.
 */
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "MediaFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Pcm.h"
#include "engine/core/Transform.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/ProgressTables.h"
#include "game/frame/Define.h"
#include "game/frame/media/AudioServices.h"
#include "game/frame/media/AudioSourceBase.h"
#include "game/frame/media/SoundData.h"
#include "game/frame/media/SoundServices.h"
#include "game/frame/save/DataSaveHelper.h"

using engine::BundleWriter;
using engine::EntryType;
using game::AudioServices;
using game::AudioSourceBase;

namespace {

// Sound ids of the test table.
constexpr int Click = 20001;  // an interface sound of "Sounds"
constexpr int Hit = 30001;    // a battle sound
// Shares its clip with Hit and differs by a priority of 1, which lifts the limit on equal sounds.
constexpr int LoudHit = 30002;
constexpr int Half = 30003;  // a one-second clip that counts as finished halfway
// Its row asks for a spatial blend of 1; whether the sound gets it also depends on the player's
// setting.
constexpr int Placed = 30004;
// The row names a loaded bundle but a clip which that bundle does not hold.
constexpr int NoClip = 30005;
constexpr int Elsewhere = 30006;  // in a bundle nobody has loaded
// Has no row in the table at all.
constexpr int NoRow = 39999;

/// A soft tone of `seconds` as WAV bytes.
std::vector<uint8_t> Tone(double seconds, double hertz) {
    engine::Pcm pcm;
    pcm.SampleRate = 22050;
    // The length is the sample count: 0.2 s at 22050 Hz gives 4410 samples. The peak of 8000 used
    // below stays well inside the 16-bit range.
    pcm.Samples.resize(static_cast<size_t>(seconds * pcm.SampleRate));
    for (size_t i = 0; i < pcm.Samples.size(); ++i)
        pcm.Samples[i] =
            static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * hertz * i / pcm.SampleRate));
    return engine::EncodeWav(pcm);
}

// The defaults describe the plain case: a duration of 1 plays the whole clip, a spatial blend of 0
// is flat, and a priority of 0 leaves the sound under the limit on equal sounds.
game::SoundConfig Row(int id, std::string bundle, std::string clip, float duration = 1, int spatial = 0,
                      int priority = 0) {
    game::SoundConfig row;
    row.Id = id;
    row.ABName = std::move(bundle);
    row.ClipName = std::move(clip);
    row.Duration = duration;
    row.SpatialBlend = spatial;
    row.Priority = priority;
    return row;
}

/// Steps the audio service each frame, as the game's main loop does after the battle step.
class AudioDriver final : public engine::Component {
protected:
    void Update() override { AudioServices::Instance().Update(); }
};

// Base of the sound tests. The table is left to each test because some need a broken one and some
// change player settings first, so SetUp does not call InitData itself.
class GameAudio : public mediatest::MediaFixture {
protected:
    void SetUp() override {
        MediaFixture::SetUp();
        engine::AudioDevice::Open({.Loopback = true});
        // Sends the settings the tests write, such as mute and volume, to this fixture's own
        // folder.
        game::DataSaveHelper::SetSavePath(_folder);
        BundleWriter sounds, skill, music;
        sounds.Add("Click", EntryType::Raw, Tone(0.2, 880));
        skill.Add("Hit", EntryType::Raw, Tone(0.3, 220));
        skill.Add("Long", EntryType::Raw, Tone(1.0, 330));
        music.Add("HomeA", EntryType::Raw, Tone(0.3, 440));
        music.Add("HomeB", EntryType::Raw, Tone(0.4, 550));
        music.Add("Battle", EntryType::Raw, Tone(0.3, 660));
        Write("sounds", sounds);
        Write("skill", skill);
        Write("music", music);
        // Same content as the skill bundle, but missing from the load list below: the Elsewhere
        // sound needs a bundle that exists and is not loaded yet.
        Write("later", skill);
        for (const char* bundle : {"Sounds", "Skill", "Music"})
            Resources->LoadBundle(bundle);
        engine::Runtime::Get().CreateObject("AudioDriver").AddComponent<AudioDriver>();
    }

    /// The sound table; `withMusic` false leaves the home pieces without clips.
    static void Table(bool withMusic = true) {
        // Has to be registered before InitData, which starts the home music and looks up its rows.
        // Without music the two home rows fail in different ways: 10000 names a missing clip in a
        // loaded bundle, and 10001 names a bundle that was not written. The battle rows stay
        // playable in both forms.
        auto table = std::make_unique<game::SoundConfigCategory>();
        const std::string home = withMusic ? "Music" : "Gone";
        table->Data = {Row(10000, "Music", withMusic ? "HomeA" : "NoSuchClip"),
                       Row(10001, home, "HomeB"),
                       Row(10003, "Music", "Battle"),
                       Row(10004, "Music", "Battle"),
                       Row(Click, "Sounds", "Click"),
                       Row(Hit, "Skill", "Hit"),
                       Row(LoudHit, "Skill", "Hit", 1, 0, 1),
                       Row(Half, "Skill", "Long", 0.5f),
                       Row(Placed, "Skill", "Hit", 1, 1),
                       Row(NoClip, "Skill", "Nope"),
                       Row(Elsewhere, "Later", "Hit")};
        game::ConfigService::sharedInstance().Register(std::move(table));
    }
    static AudioServices& Service() { return AudioServices::Instance(); }
    static int MusicId() {
        const auto& data = Service().BgmAudioSource()->SoundData();
        // 0 stands for no music record or no row; no row of the table uses that id.
        return data && data->Config ? data->Config->Id : 0;
    }
    /// The music ids heard, one entry per piece, over `frames` frames.
    static std::vector<int> MusicHeard(int frames) {
        // Begins with the piece playing now and adds an id only when it changes, so a piece that
        // repeats stays one entry: 10003 played four times reads as {10003}.
        std::vector<int> heard{MusicId()};
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (MusicId() != heard.back()) heard.push_back(MusicId());
        }
        return heard;
    }
    /// The effect sources now playing sound `id`.
    static std::vector<std::shared_ptr<AudioSourceBase>> Playing(int id) {
        // The result holds shared pointers, so a test can still examine a source after the service
        // has taken it back. The order is that of the service's own list.
        std::vector<std::shared_ptr<AudioSourceBase>> found;
        for (const auto& source : Service().PlayingAudio()) {
            const auto& data = source->SoundData();
            // The music source is in the same list as the effects and has to be left out by
            // identity.
            if (source != Service().BgmAudioSource() && data && data->Config && data->Config->Id == id)
                found.push_back(source);
        }
        return found;
    }
};

}  // namespace

TEST_F(GameAudio, TheHomeLoopAlternatesItsTwoPiecesAndTheBattleLoopKeepsOne) {
    Table();
    Service().InitData();
    EXPECT_TRUE(Service().IsLoaded);
    EXPECT_EQ(Service().BgmAudioSource()->GO().Name(), "BGM");
    EXPECT_EQ(Service().PlayingAudio().front(), Service().BgmAudioSource());
    EXPECT_TRUE(Service().BgmAudioSource()->AudioSource().IsPlaying());
    const auto home = MusicHeard(40);  // 0.3 s + 0.4 s + 0.3 s fit in 40 frames
    ASSERT_GE(home.size(), 3u);
    // 40 frames are 1.33 s and the first three pieces fill 1.0 s, so a fourth has normally begun;
    // only the first three are compared.
    EXPECT_EQ(std::vector<int>(home.begin(), home.begin() + 3), (std::vector<int>{10000, 10001, 10000}));

    Service().ChangeLoopBGM(1);
    EXPECT_EQ(Service().lastPlayedIndex, 1);
    // Both battle rows use the same clip, so the id alone tells which one was chosen, and either
    // is accepted.
    const int piece = MusicId();
    EXPECT_TRUE(piece == 10003 || piece == 10004) << piece;
    // The 0.3 s clip ends several times in 40 frames; a new choice at each repeat could add the
    // other id here.
    EXPECT_EQ(MusicHeard(40), std::vector<int>{piece}) << "the same piece again and again";
    EXPECT_TRUE(Service().BgmAudioSource()->AudioSource().IsPlaying());

    Service().ChangeLoopBGM(7);  // no such loop: the music goes on
    EXPECT_EQ(MusicId(), piece);
    // The index is remembered even when no loop belongs to it.
    EXPECT_EQ(Service().lastPlayedIndex, 7);
}

TEST_F(GameAudio, MusicWithoutAClipLogsOnceAndStopsItsLoop) {
    Table(false);
    Service().InitData();  // would recurse for ever between the two missing pieces
    EXPECT_FALSE(Service().BgmAudioSource()->AudioSource().IsPlaying());
    // Asks for the broken loop a second time; the count below covers the lines of both attempts.
    Service().ChangeLoopBGM(0);
    int logged = 0;
    for (const auto& line : Lines)
        logged += line.find("music 10000 cannot play") != std::string::npos;
    EXPECT_EQ(logged, 1);
    Service().ChangeLoopBGM(1);  // a loop whose clips exist still plays
    EXPECT_TRUE(Service().BgmAudioSource()->AudioSource().IsPlaying());
}

TEST_F(GameAudio, AtMostFiveOfOneSoundPlayAndTheDroppedOneStillCompletes) {
    Table();
    Service().InitData();
    int done = 0;
    for (int i = 0; i < 6; ++i)
        Service().Play2DSound(Hit, [&] { ++done; });
    EXPECT_EQ(Playing(Hit).size(), 5u);
    EXPECT_EQ(done, 1) << "the sixth is dropped, and its caller hears so at once";
    // 15 frames are 0.5 s, longer than the 0.3 s clip, so the five that played finish as well.
    Frames(15);
    EXPECT_EQ(done, 6);
    EXPECT_TRUE(Playing(Hit).empty());
    // Five and not six: the dropped request left no source behind.
    EXPECT_EQ(Service().IdleEffectSourceCount(), 5u) << "sources go back to the pool";

    for (int i = 0; i < 6; ++i)
        Service().Play2DSound(LoudHit);
    // Five sources come from the pool and the sixth is made new, which is why the pool is empty
    // afterwards.
    EXPECT_EQ(Playing(LoudHit).size(), 6u) << "a priority ignores the limit";
    EXPECT_EQ(Service().IdleEffectSourceCount(), 0u) << "the idle ones are reused first";
}

TEST_F(GameAudio, SoundsThatCannotPlayCompleteAtOnce) {
    Table();
    Service().InitData();
    const size_t idle = Service().IdleEffectSourceCount();
    int done = 0;
    Service().Play2DSound(NoClip, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Playing(NoClip).empty());
    // A source was taken for this sound before the clip proved missing. The pool had none to
    // offer, so a new one was made, and returning it raises the count by one.
    EXPECT_EQ(Service().IdleEffectSourceCount(), idle + 1);
    Service().Play2DSound(NoRow, [&] { ++done; });
    EXPECT_EQ(done, 2);

    // A bundle not loaded yet: the asset layer's error, a completion, and no cached miss.
    Service().Play2DSound(Elsewhere, [&] { ++done; });
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(Logged("error: not found asset: Later Later") ||
                Logged("error: not found asset: later later"))
        << (Lines.empty() ? "" : Lines.back());
    // The same id plays once its bundle is loaded, so the earlier failure must not be remembered
    // as a missing clip.
    Resources->LoadBundle("Later");
    Service().Play2DSound(Elsewhere);
    EXPECT_EQ(Playing(Elsewhere).size(), 1u);
}

TEST_F(GameAudio, ThePauseWindowHoldsBattleSoundsButNotInterfaceSoundsOrMusic) {
    Table();
    Service().InitData();
    Service().Play2DSound(Hit);
    Service().PauseEffectAudioSource(true);
    EXPECT_TRUE(Playing(Hit).front()->AudioSource().IsPaused());
    int skill = 0, click = 0;
    // Started during the pause and given a callback, unlike the first Hit, so skill counts this
    // one alone.
    Service().Play2DSound(Hit, [&] { ++skill; });
    Service().Play2DSound(Click, [&] { ++click; });
    EXPECT_TRUE(Playing(Hit).back()->AudioSource().IsPaused()) << "started paused";
    EXPECT_TRUE(Playing(Click).front()->AudioSource().IsPlaying());
    EXPECT_TRUE(Service().BgmAudioSource()->AudioSource().IsPlaying()) << "the music is not an effect";
    // 20 frames are 0.67 s, longer than either clip: the click ends, while the battle sound stays
    // unfinished because it is held, not because time was short.
    Frames(20);
    EXPECT_EQ(click, 1);
    EXPECT_EQ(skill, 0) << "a paused sound does not finish";
    Service().PauseEffectAudioSource(false);
    Frames(15);
    EXPECT_EQ(skill, 1);

    Service().PauseBGMAudioSource(true);
    EXPECT_TRUE(Service().IsBGMPause);
    // Compared exactly further down, since a paused source must not advance at all. The id is
    // compared too, because a paused piece must not be taken for a finished one and replaced.
    const float at = Service().BgmAudioSource()->AudioSource().Time();
    const int piece = MusicId();
    Frames(20);
    EXPECT_EQ(Service().BgmAudioSource()->AudioSource().Time(), at);
    EXPECT_EQ(MusicId(), piece);
    Service().PauseBGMAudioSource(false);
    EXPECT_TRUE(Service().BgmAudioSource()->AudioSource().IsPlaying());
}

TEST_F(GameAudio, MuteSettingsLiveInTheSaveCellsAndReachTheRightSources) {
    auto& player = game::PlayerDataServices::Instance();
    // Written before InitData, so the service has to pick the saved value up rather than be told
    // through SetMute.
    player.IsEffectMute.SetValue(1);
    Table();
    Service().InitData();
    EXPECT_TRUE(Service().IsMute);
    EXPECT_FALSE(Service().IsBGMMute);
    Service().Play2DSound(Hit);
    EXPECT_TRUE(Playing(Hit).front()->IsMute()) << "a newly taken source is muted before it plays";
    EXPECT_FALSE(Service().BgmAudioSource()->IsMute());

    // No frame has run since the sound began, so it is still playing and shows that the change
    // reaches sources already in use.
    Service().SetMute(false);
    EXPECT_EQ(player.IsEffectMute.Value(), 0);
    EXPECT_FALSE(Playing(Hit).front()->IsMute());
    Service().SetBGMMute(true);
    // Reads the store by its key instead of through the player cell, so this check also ties the
    // music mute to that key.
    EXPECT_EQ(game::DataSaveHelper::GetInt("809", 0), 1);
    EXPECT_TRUE(Service().BgmAudioSource()->IsMute());
    EXPECT_FALSE(Playing(Hit).front()->IsMute());

    Service().SetVolume(40);
    EXPECT_EQ(Service().GetCurrentVolume(), 40);
    EXPECT_EQ(player.CurrentVolume.Value(), 40);
}

TEST_F(GameAudio, PositionalSoundFollowsThePlayersSetting) {
    Table();
    Service().InitData();
    auto& player = game::PlayerDataServices::Instance();
    player.IsOpenSpatialBlend.SetValue(0);
    Service().PlaySound(Placed, {5, 0, 2});
    auto flat = Playing(Placed).front();
    // Blending needs both the row and the setting: here the row says 1 and the setting 0. The
    // position is applied even so.
    EXPECT_EQ(flat->AudioSource().SpatialBlend(), 0) << "flat whatever the row says";
    EXPECT_EQ(flat->GO().GetTransform().Position(), engine::Vec3(5, 0, 2));
    EXPECT_EQ(flat->GO().GetTransform().Parent(), &game::Define::Sound().GetTransform());

    player.IsOpenSpatialBlend.SetValue(1);
    Service().PlaySound(Placed, {1, 0, 0});
    Service().Play2DSound(Hit);
    EXPECT_EQ(Playing(Placed).back()->AudioSource().SpatialBlend(), 1);
    EXPECT_EQ(Playing(Hit).front()->AudioSource().SpatialBlend(), 0);
    Frames(15);
    // The pointer kept from the first call now refers to a source back in the pool, whose position
    // has been reset for its next use.
    EXPECT_EQ(flat->GO().GetTransform().Position(), AudioServices::DefaultPos) << "parked at the origin";
}

TEST_F(GameAudio, ADurationBelowOneEndsTheSoundEarly) {
    Table();
    Service().InitData();
    int done = 0, frames = 0;
    Service().Play2DSound(Half, [&] { ++done; });
    // Fetched while the sound plays, because it leaves the list on completion.
    auto source = Playing(Half).front();
    // The frame limit keeps a sound that does not complete from hanging the test.
    while (done == 0 && frames < 60) {
        Frame();
        ++frames;
    }
    // A duration of 0.5 on a 1.0 s clip is 0.5 s, or 15 frames; two frames either way allow for
    // when the end is noticed.
    EXPECT_NEAR(frames, 15, 2) << "half of a one-second clip";
    EXPECT_FALSE(source->AudioSource().IsPlaying()) << "stopped, not left to run on";
    EXPECT_TRUE(Playing(Half).empty());
}

TEST_F(GameAudio, ThePitchGlidesToItsTargetInASecondAndAHalf) {
    Table();
    Service().InitData();
    Service().SetAudioPlayPitch(2);
    // 15 frames are 0.5 s, a third of the glide. A linear rise from 1 would stand at 1.33; the
    // wide bounds leave the curve open but exclude a jump. The 40 frames below bring the total to
    // 1.83 s, past the 1.5 s glide.
    Frames(15);
    const float midway = Service().BgmAudioSource()->Pitch();
    EXPECT_GT(midway, 1.2f);
    EXPECT_LT(midway, 1.8f);
    Frames(40);
    EXPECT_FLOAT_EQ(Service().BgmAudioSource()->Pitch(), 2);
}

TEST(SoundServices, RecordsAreReusedAndClearedAndMissesCached) {
    auto& sounds = game::SoundServices::Instance();
    auto first = sounds.GetSoundData();
    // Gives the record a callback so that the check on Complete can show it was cleared on return.
    first->SetData(nullptr, [] {});
    sounds.ReturnToSoundPool(first);
    sounds.ReturnToSoundPool(first);
    EXPECT_EQ(sounds.IdleSoundDataCount(), 1u) << "handed back twice, kept once";
    EXPECT_FALSE(first->Complete);
    EXPECT_EQ(sounds.GetSoundData(), first);
    // The only idle record was handed out on the line before, so the pool has to make another.
    EXPECT_NE(sounds.GetSoundData(), first);
    EXPECT_EQ(sounds.TryGetAudioClip("NoBundleName"), nullptr);
}
