/*
 * Gives out stick tuning from the live instance, or from defaults when there is none. The instance
 * built last is the one registered, through a handle that does not own it.
 */
#include "game/combat/input/UIHandShankTest.h"

#include "engine/core/Fields.h"

namespace game {

namespace {

engine::Handle<UIHandShankTest> g_instance;

}  // namespace

UIHandShankTest::UIHandShankTest() {
    g_instance = engine::Handle<UIHandShankTest>(this);
}

UIHandShankTest::~UIHandShankTest() {
    // If a newer instance has registered since, its entry must survive the older one's
    // destruction.
    if (g_instance.Get() == this) g_instance.Reset();
}

UIHandShankTest* UIHandShankTest::Instance() {
    return g_instance.Get();
}

const HandShankTuning& UIHandShankTest::Current() {
    // Static, because the function returns a reference that must outlive the call. A reference to
    // the live instance lasts only as long as that instance, so fetch it anew rather than keep it.
    static const HandShankTuning defaults;
    if (UIHandShankTest* live = Instance()) return *live;
    return defaults;
}

void UIHandShankTest::Fields(engine::FieldVisitor& visitor) {
    visitor.Visit("MoveSpeed", MoveSpeed);
    visitor.Visit("RollSpeed", RollSpeed);
    visitor.Visit("RollInterval", RollInterval);
    visitor.Visit("MonsterSpeed", MonsterSpeed);
    visitor.Visit("Com_HandShankSize", Com_HandShankSize);
    visitor.Visit("DeadLength", DeadLength);
    visitor.Visit("RemoteMoveDistance", RemoteMoveDistance);
    visitor.Visit("RemoteReleaseTimer", RemoteReleaseTimer);
    visitor.Visit("MaxSkillInterval", MaxSkillInterval);
    visitor.Visit("TowMonsterSkill", TowMonsterSkill);
    visitor.Visit("FourMonsterSkill", FourMonsterSkill);
}

}  // namespace game
