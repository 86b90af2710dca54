// Every pair of the hero's element skills that reacts when they meet, with the real kinds, their real models
// and meeting colliders from the cooked bundles: both are cast from one hero, in one battle step after the
// other, laid out so that they cross; the test steps the battle until the reaction shows or two seconds pass.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/Transform.h"
#include "game/battle/PlayerDataServices.h"
#include "game/combat/skills/IntervalTimeSkill.h"
#include "game/combat/skills/SkillEffectSwitch.h"
#include "game/combat/skills/earth/MeteoroliteSkill.h"
#include "game/combat/skills/earth/SoilBulletSkill.h"
#include "game/combat/skills/earth/SpikeWeedSkill.h"
#include "game/combat/skills/fire/FireWall.h"
#include "game/combat/skills/fire/Phoenix.h"
#include "game/combat/skills/ice/FreezingFieldSkill.h"
#include "game/combat/skills/ice/IceLanceSkill.h"
#include "game/combat/skills/ice/IceRoadSkill.h"
#include "game/combat/skills/thunder/ThunderBallSkill.h"
#include "game/combat/skills/thunder/ThunderCloudSkill.h"
#include "game/combat/skills/wind/TornadoSkill.h"
#include "game/combat/skills/wind/WindBlade.h"
#include "tests/game/actors/MonsterFixture.h"
#include "tests/game/combat/SkillFixture.h"

namespace {

using game::SkillAiBase;
using monstertest::TestHero;

constexpr int Lei = 1001, Bing = 1002, Huo = 1003;
constexpr int ThunderMark = game::SkillAiBase::ThunderMarkHurt;

/// Skill ids, and the ids of the pieces that spawners lay (pieces answer to their spawner's id).
enum Skill : int {
    Bolt = 10011,
    Ball = 10012,
    Cloud = 10013,
    Lance = 10021,
    Road = 10022,
    Field = 10023,
    FireBall = 10031,
    FireWall = 10032,
    Phoenix = 10033,
    EarthBullet = 10041,
    Weeds = 10042,
    Rock = 10043,
    Blade = 10051,
    Tornado = 10052,
    Cyclone = 10053,
    RoadSquare = 100221,
    FireWallPiece = 100321,
    SpikeWeed = 100421
};

/// How the pair is laid out: where the other skill starts, seen from the reacting one's cast.
enum class Layout {
    Together,  ///< both from the hero's feet, the same way
    Ahead,     ///< the other one cast from 6 units ahead, coming back toward the hero
    After,     ///< the other one cast first, the reacting one a second and a half later, from the same place
};

/// What a reacting object is seen to do: given the object now and the scale its body had when first seen.
using Outcome = std::function<bool(const SkillAiBase& reacting, float firstBodyScale)>;

/// One reaction: `reacting` cast first, `other` second; `Shows` tells, of the reacting side's live objects
/// of its id, whether one shows the reaction.
struct Pair {
    const char* Name;
    int Reacting;
    int Other;
    Layout Place;
    Outcome Shows;
    bool Reacts =
        true;  ///< false for a pair laid out alike that must not react, so the outcome test is shown to tell
};

int Look(const SkillAiBase& skill) {
    const auto* looks = skill.GO ? skill.GO->GetComponent<game::SkillEffectSwitch>() : nullptr;
    return looks != nullptr ? static_cast<int>(looks->CurElementType) : 0;
}
bool Marked(const SkillAiBase& skill) {
    return std::find(skill.EndHurtIds.begin(), skill.EndHurtIds.end(), ThunderMark) != skill.EndHurtIds.end();
}
bool HurtsBy(const SkillAiBase& skill, int element) {
    return std::find(skill.HurtTypes.begin(), skill.HurtTypes.end(), element) != skill.HurtTypes.end();
}
float Durtion(const SkillAiBase& skill) {
    const auto* timed = dynamic_cast<const game::IntervalTimeSkill*>(&skill);
    return timed != nullptr ? timed->Durtion : 0;
}
float BodyScale(const SkillAiBase& skill) {
    if (!skill.Transform || skill.Transform->ChildCount() == 0) return -1;
    return skill.Transform->Child(0).LocalScale().x;
}

// The outcomes shared by many pairs.
bool Shrunk(const SkillAiBase& s, float first) {
    return first > 0 && !s.IsCombineOther && BodyScale(s) >= 0 && BodyScale(s) < first * 0.97f;
}
bool TookThunder(const SkillAiBase& s, float) {
    return s.IsCombineOther && Marked(s) && Look(s) == Lei;
}
bool TookElement(const SkillAiBase& s, int element) {
    return s.IsCombineOther && Look(s) == element && HurtsBy(s, element);
}
bool Broke(const SkillAiBase& s, float) {
    return s.IsRecycle;
}
/// Gone in the meeting without counting as combined, so that it could still meet another skill.
bool BrokeAlone(const SkillAiBase& s, float) {
    return s.IsRecycle && !s.IsCombineOther;
}
bool EndedEarly(const SkillAiBase& s, float within) {
    return s.IsCombineOther && Durtion(s) <= within && !s.IsRecycle;
}
bool Exploded(const SkillAiBase& s, float) {
    return s.IsCombineOther && Durtion(s) <= 0;
}

void PrintTo(const Pair& pair, std::ostream* out) {
    *out << pair.Name;
}

class SkillCombinationTest : public skilltest::SkillFixture, public ::testing::WithParamInterface<Pair> {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        game::SkillEffectSwitch::Register();  // before the bundles are read, so the models carry their looks
        for (const char* bundle : {"LeiSkill", "BingSkill", "FireSkill", "TuSkill", "WingSkill"})
            Resources->LoadBundle(bundle);
        Caster = std::make_shared<TestHero>();
        Caster->Active(0);
        Caster->PlaceAt({20, 0, 20});
        Caster->CanAttackTagList = {"Monster"};  // no monster stands here: the skills only meet each other
        // Spawners and tornadoes look for the player's own records of the skills they start.
        for (int id : {Lance, FireWall})
            game::PlayerDataServices::Instance().AddNewSkill(id, game::HeroSkillSaveData{id, 1, 1});
        // Every object of the kinds that react is noted as it is made: a piece laid in a step may meet and
        // break in that same step, before the live list could show it.
        Record<game::ThunderBallSkill>(Ball);
        Record<game::ThunderCloudSkill>(Cloud);
        Record<game::IceLanceSkill>(Lance);
        Record<game::IceSqureSkill>(RoadSquare);
        Record<game::FreezingFieldSkill>(Field);
        Record<game::FireWall>(FireWallPiece);
        Record<game::Phoenix>(Phoenix);
        Record<game::SoilBulletSkill>(EarthBullet);
        Record<game::SpikeWeed>(SpikeWeed);
        Record<game::MeteoroliteSkill>(Rock);
        Record<game::WindBlade>(Blade);
        Record<game::TornadoSkill>(Tornado);
        Record<game::TornadoSkill>(Cyclone);
        Frame();
    }
    void TearDown() override {
        Made.clear();
        Caster.reset();
        SkillFixture::TearDown();
    }

    void Cast(int id, engine::Vec3 at, engine::Vec3 dir) {
        game::SkillStartValue start(at, dir, 0.5f);
        Skills().StartHeroSkill(Caster, id, id, 1, start);
    }

    /// Whether a live object of `id` shows the reaction within two seconds of battle.
    /// Whether an object of `id` shows the reaction within two seconds of battle, watched from the moment it
    /// is made, and still after the live list has let go of it (a skill that ends or breaks in a meeting
    /// leaves the list in that very step).
    bool ShowsWithin(int id, const Outcome& shows) {
        std::map<const SkillAiBase*, float> firstScale;
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            for (const auto& skill : Made) {
                if (skill->SkillId != id) continue;
                const float first = firstScale.emplace(skill.get(), BodyScale(*skill)).first->second;
                if (shows(*skill, first)) return true;
            }
        }
        return false;
    }

    template <typename Kind>
    void Record(int configId) {
        Skills().SetClass(configId, [this] {
            auto made = std::make_shared<Kind>();
            Made.push_back(made);
            return made;
        });
    }

    std::vector<std::shared_ptr<SkillAiBase>> Made;
    std::shared_ptr<TestHero> Caster;
};

TEST_P(SkillCombinationTest, TheReactingSkillShowsItsOutcome) {
    const Pair& pair = GetParam();
    const engine::Vec3 from = Caster->Position();
    const engine::Vec3 forward(0, 0, 1);
    if (pair.Place == Layout::After) {
        Cast(pair.Other, from, forward);
        Steps(45);
        Cast(pair.Reacting, from, forward);
    } else {
        Cast(pair.Reacting, from, forward);
        if (pair.Place == Layout::Ahead) {
            Cast(pair.Other, from + forward * 6.0f, -forward);
        } else {
            Cast(pair.Other, from, forward);
        }
    }
    EXPECT_EQ(ShowsWithin(pair.Reacting, pair.Shows), pair.Reacts) << pair.Name;
}

const Pair Pairs[] = {
    // Thunder.
    {"BallShrinksInAFireWall", Ball, FireWall, Layout::Together, Shrunk},
    {"BallLosesDamageToAFireBall", Ball, FireBall, Layout::Ahead,
     [](const SkillAiBase& s, float) { return !s.Hurts.empty() && s.Hurts[0] < 1.0f - 0.04f; }},
    {"PhoenixEndsABall", Ball, Phoenix, Layout::Together,
     [](const SkillAiBase& s, float) { return s.IsCombineOther && Durtion(s) <= 0; }},
    {"PhoenixBurstsACloud", Cloud, Phoenix, Layout::Together, Exploded},
    // Ice.
    {"LanceTakesThunderFromABall", Lance, Ball, Layout::Ahead, TookThunder},
    {"LanceTakesThunderFromACloud", Lance, Cloud, Layout::After, TookThunder},
    {"LanceBreaksOnSpikeWeeds", Lance, Weeds, Layout::After,
     [](const SkillAiBase& s, float) { return s.IsRecycle && s.IsCombineOther; }},
    {"LanceBreaksOnARock", Lance, Rock, Layout::After,
     [](const SkillAiBase& s, float) { return s.IsRecycle && s.IsCombineOther; }},
    {"RoadSquareBreaksUnderAnEarthBullet", Road, EarthBullet, Layout::Together, BrokeAlone},
    {"RoadSquareBreaksUnderSpikeWeeds", Road, Weeds, Layout::Together, BrokeAlone},
    {"RoadSquareBreaksUnderARock", Road, Rock, Layout::Together, BrokeAlone},
    {"RoadSquareBreaksInATornado", Road, Tornado, Layout::Together, BrokeAlone},
    {"RoadSquareBreaksInACyclone", Road, Cyclone, Layout::Together, BrokeAlone},
    {"RoadSquareTakesThunderFromACloud", Road, Cloud, Layout::Together, TookThunder},
    {"FieldTakesThunderFromACloud", Field, Cloud, Layout::Together,
     [](const SkillAiBase& s, float) { return s.IsCombineOther && Marked(s); }},
    {"FieldBurstsOnARockJustLanded", Field, Rock, Layout::Together, BrokeAlone},
    // Fire.
    {"FireWallPieceEndsOnALance", FireWall, Lance, Layout::Together,
     [](const SkillAiBase& s, float) { return EndedEarly(s, 0.5f); }},
    {"FireWallPieceEndsInAField", FireWall, Field, Layout::Together,
     [](const SkillAiBase& s, float) { return EndedEarly(s, 0.5f); }},
    {"FireWallPieceExplodesOnTheIceRoad", FireWall, Road, Layout::Together, Exploded},
    {"PhoenixExplodesInAField", Phoenix, Field, Layout::Together, Exploded},
    {"FireWallPieceEndsInATornado", FireWall, Tornado, Layout::Together,
     [](const SkillAiBase& s, float) { return EndedEarly(s, 0.5f); }},
    {"FireWallPieceEndsInACyclone", FireWall, Cyclone, Layout::Together,
     [](const SkillAiBase& s, float) { return EndedEarly(s, 0.5f); }},
    // Earth.
    {"EarthBulletTakesThunderFromABall", EarthBullet, Ball, Layout::Ahead, TookThunder},
    {"EarthBulletTakesThunderFromACloud", EarthBullet, Cloud, Layout::Together, TookThunder},
    {"EarthBulletBreaksOnATornado", EarthBullet, Tornado, Layout::Together, Broke},
    {"EarthBulletTakesFireFromAWall", EarthBullet, FireWall, Layout::Together,
     [](const SkillAiBase& s, float) { return TookElement(s, Huo); }},
    {"SpikeWeedEndsInWind", Weeds, Blade, Layout::Ahead,
     [](const SkillAiBase& s, float) { return EndedEarly(s, 1); }},
    {"SpikeWeedEndsInATornado", Weeds, Tornado, Layout::Together,
     [](const SkillAiBase& s, float) { return EndedEarly(s, 1); }},
    {"SpikeWeedTakesThunderFromACloud", Weeds, Cloud, Layout::Together, TookThunder},
    {"SpikeWeedTakesFireFromAWall", Weeds, FireWall, Layout::Together,
     [](const SkillAiBase& s, float) { return TookElement(s, Huo); }},
    {"RockTakesThunderFromACloud", Rock, Cloud, Layout::Together, TookThunder},
    {"RockTakesFireFromAWall", Rock, FireWall, Layout::Together,
     [](const SkillAiBase& s, float) { return TookElement(s, Huo); }},
    {"RockBreaksEarlyInATornado", Rock, Tornado, Layout::Together,
     [](const SkillAiBase& s, float) { return s.IsCombineOther && Durtion(s) <= 0; }},
    // Wind.
    {"BladeIsUsedUpByABall", Blade, Ball, Layout::Ahead,
     [](const SkillAiBase& s, float) { return s.IsRecycle; }},
    {"BladeTakesFireFromAWall", Blade, FireWall, Layout::Together,
     [](const SkillAiBase& s, float) { return TookElement(s, Huo); }},
    {"TornadoShrinksUnderACloud", Tornado, Cloud, Layout::Together, Shrunk},
    {"TornadoTakesIceFromTheRoad", Tornado, Road, Layout::Together,
     [](const SkillAiBase& s, float) { return TookElement(s, Bing); }},
    {"TornadoTakesIceFromAFieldAndShootsLances", Tornado, Field, Layout::Together,
     [](const SkillAiBase& s, float) {
         const auto& live = game::HeroSkillServices::Instance().SkillAiBases();
         const bool lance =
             std::any_of(live.begin(), live.end(), [](const auto& o) { return o->SkillId == Lance; });
         return TookElement(s, Bing) && lance;
     }},
    {"TornadoTakesFireFromAWall", Tornado, FireWall, Layout::Together,
     [](const SkillAiBase& s, float) { return TookElement(s, Huo); }},
    {"TornadoTakesFireFromAPhoenix", Tornado, Phoenix, Layout::Together,
     [](const SkillAiBase& s, float) { return TookElement(s, Huo); }},
    // Pairs that cross alike but have no reaction: the outcome tests above see nothing in them.
    {"NothingBreaksAnEarthBulletInAPhoenix", EarthBullet, Phoenix, Layout::Together, Broke, false},
    {"NothingShrinksABallInATornado", Ball, Tornado, Layout::Together, Shrunk, false},
    {"AFireBallGivesATornadoNothing", Tornado, FireBall, Layout::Together,
     [](const SkillAiBase& s, float) { return s.IsCombineOther; }, false},
    {"ABoltMarksNoRock", Rock, Blade, Layout::Together, TookThunder, false},
};

INSTANTIATE_TEST_SUITE_P(Pairs, SkillCombinationTest, ::testing::ValuesIn(Pairs),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
