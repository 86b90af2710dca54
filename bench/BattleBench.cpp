// BattleStep/N: one frame of a real battle with N monsters fighting the hero, nothing drawn. BattleDraw/N:
// the same frame drawn, with the monsters' effects, warnings, bars and numbers, and the hero's busiest skills
// in flight: one of each element's third skill, cast again around the hero whenever it has ended. The battle
// is chapter 1 entered from home through the game's own scene switch; the monsters are the game's real kinds,
// spawned at the tile's born points as the playtest driver does, and they close in on the hero and fight it.
//
// Every figure times the same battle: each time the bench's loop starts, the game goes home, both random
// sources go back to the run's seed, chapter 1 is entered afresh and the crowd is let close in, so that the
// timed frames always follow on from the same settled fight. A seed replays, so runs and repetitions time
// the same frames (as far as the loop's length agrees), and ratios within one run compare like with like.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "bench/BenchHost.h"
#include "engine/app/App.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneRenderer.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroServices.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/MonsterServices.h"
#include "game/battle/BattleMapServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/battle/MapAI.h"
#include "game/battle/PlayerDataServices.h"
#include "game/combat/skills/SkillAiBase.h"
#include "game/combat/skills/SkillStartValue.h"
#include "game/frame/MathHelper.h"
#include "game/frame/RandomHelper.h"
#include "game/start/GameController.h"

namespace {

constexpr int MaxEntryFrames = 30 * 60;  // a minute of game time for a scene switch
constexpr int WarmUpFrames = 30 * 15;    // long enough for the whole crowd to reach the hero and strike
constexpr uint64_t BattleSeed = 1;       // the host's seed, given back to both sources before each entry
constexpr int MonsterLevel = 1;          // chapter 1's level
/// Below this share of its health the hero is healed between frames, so the fight never ends.
constexpr float HeroHealBelow = 0.6f;
/// The last warm-up frames of a drawn figure are drawn too: a fresh battle's first drawn frames decode its
/// pictures and compile its shaders, which no later frame of the fight pays again.
constexpr int DrawnWarmUpFrames = 30;

/// The kinds that seek the hero and fight it, general and elite, melee, shooting, charging and flying.
constexpr std::array<int, 11> Kinds = {20001, 20002, 20003, 20004, 20005, 20006,
                                       20007, 20010, 20012, 20013, 20014};

/// The third skill of each element (thunder cloud, freezing field, phoenix, falling rock, tornado), which a
/// drawn figure keeps in flight; each is cast a fifth of a turn from the last, at this share of its reach.
constexpr std::array<int, 5> TierThreeSkills = {10013, 10023, 10033, 10043, 10053};
constexpr float SkillReach = 0.6f;

bool g_inBattle = false;
size_t g_spawned = 0;  ///< monsters made in this battle by the bench, to take kinds and born points in turn

bool InBattle() {
    auto* controller = game::GameController::Instance();
    const auto hero = game::HeroServices::Instance().GetMyHero();
    return controller != nullptr && !controller->IsSwitching() &&
           game::BattleServices::Instance().IsInFight && hero && hero->IsActive();
}

/// Back home after a battle: the switch that the battle's end started is over.
bool AtHome() {
    auto* controller = game::GameController::Instance();
    return controller != nullptr && !controller->IsSwitching() && !game::BattleServices::Instance().IsInFight;
}

/// Runs frames, undrawn, until `done` holds; false after a minute of game time.
template <typename Done>
bool RunUntil(Done done) {
    engine::App& app = bench::GameApp();
    for (int frame = 0; frame < MaxEntryFrames && !done(); ++frame)
        app.Frame(false);
    return done();
}

/// From home into a fresh chapter 1, the call the home screen's Enter makes, with the hero left to fight
/// on its own (the player's setting, kept in the save). A battle already running is left for home first,
/// and the random sources start again from the seed, so that every entry plays the same battle.
void EnterBattle() {
    bench::StartHome();
    engine::App& app = bench::GameApp();
    app.SetDrawing(false);
    if (g_inBattle) {
        game::GameController::Instance()->BattleIntoIdle();
        if (!RunUntil(AtHome)) throw std::runtime_error("the battle did not go back home");
        g_inBattle = false;
    }
    engine::Runtime::Get().SetSeed(BattleSeed);
    game::RandomHelper::Seed(BattleSeed);
    g_spawned = 0;
    game::PlayerDataServices::Instance().CurHeroControlState.SetValue(0);
    game::GameController::Instance()->IdleIntoBattleScene(game::GameController::FirstGameChapter);
    if (!RunUntil(InBattle)) throw std::runtime_error("the battle of chapter 1 did not start");
    g_inBattle = true;
}

/// Brings the battle back to `count` monsters alive: the hero's kills are replaced by newcomers.
void TopUp(size_t count) {
    auto& monsters = game::MonsterServices::Instance();
    const auto& map = game::BattleMapServices::Instance().CurMap;
    engine::Transform* points = map ? map->MonsterPoint() : nullptr;
    if (points == nullptr || points->ChildCount() == 0)
        throw std::runtime_error("the tile has no born points");
    while (monsters.Monsters().size() < count) {
        const engine::Vec3 at = points->Child(g_spawned % points->ChildCount()).Position();
        const int kind = Kinds[g_spawned % Kinds.size()];
        ++g_spawned;
        if (!monsters.CreateMonster(kind, MonsterLevel, at))
            throw std::runtime_error("a monster was not made");
    }
}

/// Keeps the hero standing: the monsters' blows still land and count, the battle just never ends.
void HealHero() {
    const auto hero = game::HeroServices::Instance().GetMyHero();
    if (!hero || !hero->IsActive()) throw std::runtime_error("the hero left the battle");
    if (hero->HP.CurrentVal < hero->HP.MaxVal * HeroHealBelow) hero->HP.CurrentVal = hero->HP.MaxVal;
}

/// Casts again, at its first level, each third skill that is no longer in flight.
void KeepSkillsInFlight() {
    const auto hero = game::HeroServices::Instance().GetMyHero();
    auto& skills = game::HeroSkillServices::Instance();
    for (size_t i = 0; i < TierThreeSkills.size(); ++i) {
        const int id = TierThreeSkills[i];
        const auto& live = skills.SkillAiBases();
        if (std::any_of(live.begin(), live.end(),
                        [id](const auto& s) { return s->SkillId == id && !s->IsRecycle; }))
            continue;
        // The hero's heading turned by a fifth of a turn per skill.
        const engine::Vec3 f = hero->Forward();
        const float heading = std::atan2(f.x, f.z) * 180.0f / 3.14159265f + 72.0f * static_cast<float>(i);
        const engine::Vec3 dir = game::MathHelper::GetVecBySingle(heading);
        game::SkillStartValue start(hero->Position(), dir, SkillReach);
        skills.StartHeroSkill(hero, id, id, 1, start);
    }
}

/// Between timed frames: the battle is put back to N monsters and a standing hero, with the skills in flight
/// when the figure draws.
void Restore(size_t count, bool drawn = false) {
    HealHero();
    TopUp(count);
    if (drawn) KeepSkillsInFlight();
}

void DrawOne(engine::App& app) {
    uint8_t pixel[4];
    app.Frame(false);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits for the frame to be drawn
}

/// Enters the battle and fills it to `count`, drawing the last warm-up frames when the figure is `drawn`;
/// false (with the reason given to the state) if that fails.
bool SetUp(benchmark::State& state, size_t count, bool drawn) {
    try {
        EnterBattle();
        engine::App& app = bench::GameApp();
        for (int frame = 0; frame < WarmUpFrames; ++frame) {
            Restore(count, drawn);
            if (drawn && frame >= WarmUpFrames - DrawnWarmUpFrames) {
                app.SetDrawing(true);
                DrawOne(app);
                app.SetDrawing(false);
            } else {
                app.Frame(false);
            }
        }
        Restore(count, drawn);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return false;
    }
    return true;
}

void ReportView(benchmark::State& state, double monsters, double skills = 0) {
    const auto& stats = engine::SceneRenderer::Get().Stats();
    state.counters["draws"] = static_cast<double>(stats.Draws);
    state.counters["triangles"] = static_cast<double>(stats.Triangles);
    const auto frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["monsters"] = monsters / frames;
    if (skills > 0) state.counters["skills"] = skills / frames;
    engine::Runtime& runtime = engine::Runtime::Get();
    state.counters["objects"] =
        static_cast<double>(runtime.ActiveScene().ObjectCount() + runtime.PersistentScene().ObjectCount());
}

void BattleStep(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    if (!SetUp(state, count, false)) return;
    engine::App& app = bench::GameApp();
    double monsters = 0;
    for (auto _ : state) {
        app.Frame(false);
        state.PauseTiming();
        monsters += static_cast<double>(game::MonsterServices::Instance().Monsters().size());
        Restore(count);
        state.ResumeTiming();
    }
    // What a drawn frame of this battle costs the renderer, for the figure's counters; not timed.
    app.SetDrawing(true);
    DrawOne(app);
    app.SetDrawing(false);
    ReportView(state, monsters);
}

void BattleDraw(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    if (!SetUp(state, count, true)) return;
    engine::App& app = bench::GameApp();
    app.SetDrawing(true);
    double monsters = 0, skills = 0;
    for (auto _ : state) {
        DrawOne(app);
        state.PauseTiming();
        monsters += static_cast<double>(game::MonsterServices::Instance().Monsters().size());
        skills += static_cast<double>(game::HeroSkillServices::Instance().SkillAiBases().size());
        Restore(count, true);
        state.ResumeTiming();
    }
    app.SetDrawing(false);
    ReportView(state, monsters, skills);
}

BENCHMARK(BattleStep)->Arg(25)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BattleDraw)->Arg(25)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BattleStep)->Arg(200)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
