/*
 * Tests chapter progress, the start and completion of a chapter, and the offer to resume an
 * interrupted level, all against a real save store. Progress is one number per chapter: a level id
 * for the furthest level won, or a negative mark for complete or newly open. InitChapter picks the
 * chapter that later calls act on, so it comes before SaveChapter, StartChapter and
 * CompleteChapter. The three fixtures build on each other: clocks and file access, then recorded
 * level-flow steps with a snapshot maker, then a recorded dialog. Delayed effects appear only when
 * the tests step the timers by hand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/battle/LevelServices.h"
#include "game/config/LanguageConfig.h"
#include "game/frame/TimerService.h"
#include "game/frame/save/DataSaveHelper.h"
#include "tests/game/battle/ChapterTestSupport.h"

using game::ChapterServices;
using nlohmann::ordered_json;

namespace {

class Chapters : public chaptertest::ChapterStore {
protected:
    /// Steps every clock through `seconds` of fixed steps.
    static void RunClocks(float seconds) {
        // Updates the timers directly without running engine frames, so nothing but timer
        // callbacks advances. The loop rounds up to a whole step, which is why the delays below
        // are checked with a margin on either side.
        for (float t = 0; t < seconds; t += engine::Time::FixedDeltaTime)
            game::TimerService::Instance().Update();
    }
    /// The save object as the file on disk holds it.
    ordered_json FileSave() { return ordered_json::parse(DecipherWithOpenSsl()); }
};

// The answers read as follows: 1 is open already, 0 is open and still new, -1 is locked. Each row
// puts a progress value on the prerequisite and then asks about the chapter that depends on it.
TEST_F(Chapters, APrerequisiteIsMetByReachingItsLevelOrAnyLaterOne) {
    struct Case {
        int chapter;
        bool stored;  // whether the prerequisite has an entry at all
        int progress;
        int expected;
    };
    const int second = Level(10001, 2);
    // Chapter 10001 needs the whole of 10000, so its fourth of five levels is not enough. Chapter
    // 10002 needs only the second level of 10001, so the first fails, and the second, third and
    // fifth pass.
    const std::vector<Case> cases = {
        {10000, false, 0, 1},   // no prerequisite
        {10001, false, 0, -1},  // prerequisite never played
        {10001, true, 0, -1},   // shown, nothing won
        {10001, true, ChapterServices::NewUnlock, -1},
        {10001, true, Level(10000, 4), -1},  // whole chapter needed, one level short
        {10001, true, Level(10000, 5), 0},   // its last level
        {10001, true, ChapterServices::Complete, 0},
        {10002, true, Level(10001, 1), -1},  // before the unlock level
        {10002, true, second, 0},            // exactly the unlock level
        {10002, true, Level(10001, 3), 0},   // past it: stays open
        {10002, true, Level(10001, 5), 0},
    };
    for (const Case& c : cases) {
        // Asking can itself add an entry, so each row starts from empty progress; otherwise a mark
        // left by one row would change the answer of the next.
        Progress().Clear();
        const auto* row = game::ConfigService::sharedInstance().Get<game::ChapterConfig>(c.chapter);
        // The value goes to the prerequisite, not to the chapter being asked about. Chapter 10000
        // has none, and its row stores nothing.
        if (c.stored) Progress().Set(row->UnlockChapterId, c.progress);
        EXPECT_EQ(Service().IsChapterUnlock(c.chapter), c.expected) << c.chapter << " with " << c.progress;
        // Only a chapter found open for the first time gains an entry, the newly-open mark.
        EXPECT_EQ(Progress().Contains(c.chapter), c.expected == 0) << c.chapter;
        if (c.expected == 0) {
            EXPECT_EQ(Progress().At(c.chapter), ChapterServices::NewUnlock);
        }
    }
}

TEST_F(Chapters, ANewlyOpenChapterStaysNewUntilShownAndReachesTheSaveObject) {
    Progress().Set(10000, ChapterServices::Complete);
    EXPECT_EQ(Service().IsHaveNewUnlockChapter(0), 10001);
    EXPECT_EQ(Service().IsChapterUnlock(10001), 0);
    // Shows the stored marks: -1 for the completed chapter and -2 for the newly open one. The
    // question alone was enough to write the second into the save object.
    EXPECT_EQ(game::DataSaveHelper::GetString("101", ""), R"({"10000":-1,"10001":-2})");
    EXPECT_TRUE(Service().IsHardTypeUnlock(1));  // chapter 20000 is marked new by the question
    EXPECT_EQ(Service().IsHaveNewUnlockChapter(1), 20000);

    // Only this call ends the new state; asking twice above still gave 0. Afterwards the chapter
    // answers 1 and is no longer reported as new.
    Service().NewUnlockToOld(10001);
    EXPECT_EQ(Service().IsChapterUnlock(10001), 1);
    EXPECT_EQ(Service().IsHaveNewUnlockChapter(0), -1);
    EXPECT_FALSE(Service().IsHardTypeUnlock(2));  // a difficulty without chapters

    // With all progress gone, the completion of 10000 that opened the second difficulty is gone
    // too, so it locks again.
    Progress().Clear();
    EXPECT_FALSE(Service().IsHardTypeUnlock(1));
}

TEST_F(Chapters, WonLevelsRaiseProgressByLevelOrderOnly) {
    Service().InitChapter(10001);
    Service().SaveChapter(Level(10001, 1));  // no entry yet
    EXPECT_EQ(Progress().At(10001), Level(10001, 1));
    Service().SaveChapter(Level(10001, 3));
    Service().SaveChapter(Level(10001, 2));  // an older level never lowers it
    Service().SaveChapter(Level(10001, 3));
    EXPECT_EQ(Progress().At(10001), Level(10001, 3));
    EXPECT_EQ(Store().MaxChapterId.Value(), 10001);

    // Complete is stored as -1, which is smaller than any level id. A plain "larger number wins"
    // comparison would let the fourth level overwrite it and lose the completion.
    Progress().Set(10001, ChapterServices::Complete);
    Service().SaveChapter(Level(10001, 4));
    EXPECT_EQ(Progress().At(10001), ChapterServices::Complete);

    // The newly-open mark is the opposite case: the first win must replace it, although it is a
    // mark like Complete.
    Progress().Set(10002, ChapterServices::NewUnlock);
    Service().InitChapter(10002);
    Service().SaveChapter(Level(10002, 1));
    EXPECT_EQ(Progress().At(10002), Level(10002, 1));
    EXPECT_EQ(Store().MaxChapterId.Value(), 10002);

    Service().InitChapter(10001);  // an earlier chapter leaves the furthest alone
    Service().SaveChapter(Level(10001, 5));
    EXPECT_EQ(Store().MaxChapterId.Value(), 10002);
    // The furthest chapter is now 20000 and no longer 10002, and the same value is found in the
    // save object under key "115".
    Service().InitChapter(20000);  // a higher difficulty wins over a larger index
    Service().SaveChapter(Level(20000, 1));
    EXPECT_EQ(Store().MaxChapterId.Value(), 20000);
    EXPECT_EQ(game::DataSaveHelper::GetInt("115", 0), 20000);

    // Comparing the whole stored string also catches a change to another chapter's entry, not just
    // a new entry for 30000.
    const std::string before = game::DataSaveHelper::GetString("101", "");
    Service().InitChapter(30000);  // side chapters keep no progress
    Service().SaveChapter(Level(30000, 2));
    EXPECT_FALSE(Progress().Contains(30000));
    EXPECT_EQ(game::DataSaveHelper::GetString("101", ""), before);
    EXPECT_EQ(Store().MaxChapterId.Value(), 20000);
}

TEST_F(Chapters, CompletingAChapterWritesTheFileWithoutTheSnapshotThenOpensTheVictory) {
    int victories = 0;
    ChapterServices::Flow.OpenVictory = [&] { ++victories; };
    game::RunningLevel running;
    running.CurLevelId = Level(10000, 5);
    running.ChapterId = 10000;
    running.MapId = 1;
    game::LevelSaveData::SetRunningLevelSource([&] { return running; });
    // A valid snapshot is put into the file first, with isSaveData at 1. Only then does the 0
    // found after completion prove that CompleteChapter cleared it.
    Store().SaveLevelSaveData();
    ASSERT_TRUE(game::DataSaveHelper::SaveData());
    ASSERT_EQ(FileSave()["804"].get<std::string>().find(R"("isSaveData":1)") != std::string::npos, true);

    Service().InitChapter(10000);
    Service().CompleteChapter();
    // Read from disk with no SaveData call in between, so completion has to write the file itself,
    // and with the snapshot already dropped.
    const ordered_json file = FileSave();
    // The stored progress is the id of the fifth and last level, not the -1 mark. Reaching the
    // last level counts as finishing the chapter, so 10001 opens below.
    EXPECT_EQ(file["101"], R"({"10000":100005})");
    EXPECT_NE(file["804"].get<std::string>().find(R"("isSaveData":0)"), std::string::npos);
    EXPECT_EQ(Service().IsChapterUnlock(10001), 0);  // the next chapter opens

    // Stops a tenth of a second short of the delay and then runs past it, which shows that the
    // victory opens neither early nor twice.
    RunClocks(ChapterServices::VictoryDelay - 0.1f);
    EXPECT_EQ(victories, 0);
    RunClocks(0.2f);
    EXPECT_EQ(victories, 1);
}

/// What the chapter start asked of the level flow, in order.
class ChapterStart : public Chapters {
protected:
    // Each hook writes a word to Steps instead of running a level, so a test can compare the calls
    // and their order in one list. The map and level numbers are kept in the text to show which
    // arguments were passed.
    void SetUp() override {
        Chapters::SetUp();
        auto& flow = ChapterServices::Flow;
        flow.InitSaveLevel = [this](int map) { Steps.push_back("resume " + std::to_string(map)); };
        flow.InitLevel = [this](int level, bool) { Steps.push_back("level " + std::to_string(level)); };
        flow.StartCreateHero = [this] { Steps.push_back("hero"); };
        flow.RecoverData = [this] { Steps.push_back("recover"); };
        flow.StartLoadSkill = [this](bool) { Steps.push_back("skills"); };
        flow.StartLevel = [this] { Steps.push_back("start"); };
    }
    // Leaves the store as if a level had been interrupted. The optional must be filled before
    // SetData can be called on it, and Save then carries it to the save object. The state is set
    // to 2 so that a later 1 can only come from the code under test; callers that want another
    // state must set it after this call.
    void Snapshot(int chapter, int level, int map) {
        game::RunningLevel running;
        running.ChapterId = chapter;
        running.CurLevelId = level;
        running.MapId = map;
        Store().LevelSaveData.Get().emplace();
        Store().LevelSaveData.Get()->SetData(running);
        Store().LevelSaveData.Save();
        Store().LevelState.SetValue(2);
    }
    std::vector<std::string> Steps;
};

TEST_F(ChapterStart, AFreshChapterStartsItsFirstLevelAfterTheDelay) {
    Service().InitChapter(10001);
    Service().StartChapter();
    // Right after the call the level is prepared and the hero made, but "start" is absent: it
    // waits for the timer.
    EXPECT_EQ(Steps, (std::vector<std::string>{"level 100011", "hero"}));
    RunClocks(ChapterServices::StartDelay + 0.05f);
    EXPECT_EQ(Steps.back(), "start");
}

TEST_F(ChapterStart, OnlyTheSnapshotOfThisChapterIsResumed) {
    Snapshot(10001, Level(10001, 3), 7);
    Service().InitChapter(10001);
    Service().StartChapter();
    // The 7 is the snapshot's map. A resumed chapter recovers its data and loads the skills, and
    // InitLevel is not called at all.
    EXPECT_EQ(Steps, (std::vector<std::string>{"resume 7", "hero", "recover", "skills"}));
    EXPECT_EQ(Store().LevelState.Value(), 1);

    Steps.clear();
    // The chapter ids differ, so the snapshot is passed over and chapter 10001 begins at its first
    // level, 100011. The state still goes from 2 to 1.
    Snapshot(10000, Level(10000, 2), 8);  // left in another chapter
    Service().InitChapter(10001);
    Service().StartChapter();
    EXPECT_EQ(Steps, (std::vector<std::string>{"level 100011", "hero"}));
    EXPECT_EQ(Store().LevelState.Value(), 1);
}

TEST_F(ChapterStart, ASnapshotTakenInAChapterNamesIt) {
    game::RunningLevel running;  // what a level flow that knows nothing of chapters reports
    running.CurLevelId = Level(10002, 2);
    game::LevelSaveData::SetRunningLevelSource([&] { return running; });
    // The running level reports no chapter, so the 10002 in the snapshot has to come from this
    // call.
    Service().InitChapter(10002);
    Store().SaveLevelSaveData();
    EXPECT_EQ(Store().LevelSaveData.Get()->ChapterId, 10002);
    EXPECT_NE(game::DataSaveHelper::GetString("804", "").find(R"("ChapterId":10002)"), std::string::npos);
}

TEST_F(ChapterStart, GuideTakesOverTheStart) {
    // Returning true means the guide has taken charge. No "start" may follow then, even after the
    // clocks have run for a second.
    ChapterServices::Flow.StartFirstGameGuide = [] { return true; };
    Service().InitChapter(10000);
    Service().StartChapter();
    RunClocks(1);
    EXPECT_EQ(Steps, (std::vector<std::string>{"level 100001", "hero"}));
}

// Progress 0 and the newly-open mark both give just the first level, the third level's id gives
// three, and Complete gives all five. The two negative marks therefore cannot be treated as level
// ids.
TEST_F(Chapters, UnlockedLevelsRunUpToTheFurthestReached) {
    struct Case {
        int progress;
        size_t count;
    };
    Service().InitChapter(10000);
    Store().MaxChapterId.SetValue(10000);
    for (const Case& c : std::vector<Case>{
             {0, 1}, {ChapterServices::NewUnlock, 1}, {Level(10000, 3), 3}, {ChapterServices::Complete, 5}}) {
        Progress().Set(10000, c.progress);
        const auto levels = Service().GetAllUnlockLevel();
        ASSERT_EQ(levels.size(), c.count) << c.progress;
        EXPECT_EQ(levels.front()->Id, Level(10000, 1));
    }
}

TEST_F(Chapters, TheFirstOpenChapterOfADifficultyBecomesItsSelection) {
    // An empty selection forces the store to look for the first open chapter instead of returning
    // a remembered one.
    Store().CurChapterId.Get().Clear();
    EXPECT_EQ(Store().GetCurChapterIdByHard(1), -1);  // ChapterServices not yet asked for: locked
    Service();
    EXPECT_EQ(Store().GetCurChapterIdByHard(1), -1);
    EXPECT_EQ(Store().GetCurChapterIdByHard(0), 10000);
    // Completing 10000 is what opens the second difficulty, so the same question now finds 20000.
    Progress().Set(10000, ChapterServices::Complete);
    EXPECT_EQ(Store().GetCurChapterIdByHard(1), 20000);
}

/// The home screen's resume question, with the dialog and the switch into a chapter written down.
class ResumeOffer : public ChapterStart {
protected:
    void SetUp() override {
        ChapterStart::SetUp();
        auto texts = std::make_unique<game::LanguageConfigCategory>();
        game::LanguageConfig question;
        question.Id = game::LevelServices::ResumeText;
        question.English = "Resume?";
        // The table holds only the question's text, in English, which is what the dialog body is
        // compared with.
        texts->Data = {question};
        game::ConfigService::sharedInstance().Register(std::move(texts));
        auto& flow = game::LevelServices::Flow;
        // The flow is static and shared, so it is kept here before its hooks are replaced;
        // TearDown puts it back, since the new hooks point into this fixture.
        _saved = flow;
        flow.ShowConfirm = [this](const std::string& body, std::function<void()> confirm,
                                  std::function<void()> cancel) {
            ++Offers;
            Body = body;
            // The dialog's answers are stored, not run, so a test decides when the player confirms
            // or cancels.
            Confirm = std::move(confirm);
            Cancel = std::move(cancel);
        };
        flow.IdleIntoBattleScene = [this](int chapter) { Entered.push_back(chapter); };
    }
    void TearDown() override {
        game::LevelServices::Flow = _saved;
        ChapterStart::TearDown();
    }
    static game::LevelServices& Levels() { return game::LevelServices::Instance(); }

    int Offers = 0;
    std::string Body;
    std::function<void()> Confirm, Cancel;
    std::vector<int> Entered;

private:
    game::LevelFlow _saved;
};

// Two conditions must both hold: a state other than 0, where -1 counts as well, and a snapshot
// that is still valid. IsForceQult gives the answer, and CheckLevelState must open the dialog
// exactly when it says yes.
TEST_F(ResumeOffer, IsMadeOnlyForALevelStateAndAValidSnapshot) {
    struct Case {
        int state;
        bool snapshot;  // a snapshot was taken
        bool reset;     // and dropped again
        bool offered;
    };
    for (const Case& c : std::vector<Case>{{0, true, false, false},
                                           {1, true, false, true},
                                           {2, true, false, true},
                                           {-1, true, false, true},
                                           {1, true, true, false},
                                           {1, false, false, false}}) {
        // Empties the optional so that the row without a snapshot does not inherit one from the
        // row before.
        Store().LevelSaveData.Get().reset();
        if (c.snapshot) Snapshot(10001, Level(10001, 3), 7);
        if (c.reset) Store().ReSetLevelSaveData();
        // Set last, because Snapshot puts the state at 2 and would overwrite the row's value.
        Store().LevelState.SetValue(c.state);
        Offers = 0;
        EXPECT_EQ(Levels().IsForceQult(), c.offered) << c.state << " " << c.snapshot << c.reset;
        Levels().CheckLevelState();
        EXPECT_EQ(Offers, c.offered ? 1 : 0) << c.state << " " << c.snapshot << c.reset;
    }
    EXPECT_EQ(Body, "Resume?");
}

TEST_F(ResumeOffer, DecliningDropsTheSnapshotAndTheOfferWithIt) {
    Snapshot(10001, Level(10001, 3), 7);
    Store().LevelState.SetValue(1);
    Levels().CheckLevelState();
    ASSERT_TRUE(Cancel);
    Cancel();
    EXPECT_TRUE(Entered.empty());
    EXPECT_EQ(Store().LevelState.Value(), 0);
    // The snapshot object is still there after declining; it is only marked invalid, in memory and
    // in the save object.
    EXPECT_EQ(Store().LevelSaveData.Get()->isSaveData, 0);
    EXPECT_NE(game::DataSaveHelper::GetString("804", "").find(R"("isSaveData":0)"), std::string::npos);
    // State -1 brings up the offer when a snapshot is valid, so its absence here is due to the
    // dropped snapshot alone.
    Store().LevelState.SetValue(-1);  // even a battle left since finds nothing to resume
    Offers = 0;
    Levels().CheckLevelState();
    EXPECT_EQ(Offers, 0);
}

// The selection stays at chapter 10000 throughout. The snapshot's chapter is used when the tables
// know it; for 0 or an unknown id such as 99999 the selected chapter is entered instead.
TEST_F(ResumeOffer, ConfirmingEntersTheSnapshotsChapterWhateverIsSelected) {
    Store().SelectHardType.SetValue(0);
    Store().ChangeSelectChapterId(0, 10000);
    struct Case {
        int snapshotChapter;
        int entered;
    };
    for (const Case& c : std::vector<Case>{
             {20000, 20000},  // another difficulty than the selected one
             {10001, 10001},  // the same difficulty, another chapter
             {0, 10000},      // an old snapshot names none: the selection decides
             {99999, 10000},  // a chapter the tables no longer have
         }) {
        // The level belongs to 10001 in every row, so the chapter entered is seen to follow the
        // snapshot's chapter id and not its level.
        Snapshot(c.snapshotChapter, Level(10001, 3), 7);
        Store().LevelState.SetValue(1);
        Entered.clear();
        Levels().CheckLevelState();
        ASSERT_TRUE(Confirm);
        Confirm();
        EXPECT_EQ(Entered, std::vector<int>{c.entered}) << c.snapshotChapter;
        EXPECT_EQ(Store().LevelSaveData.Get()->isSaveData, 1) << "confirming keeps the snapshot to resume";
    }
}

}  // namespace
