/*
 * Turns an attack id into a running shot and keeps it in one list until it ends. StartMonsterSkill
 * looks up the row, picks the class, starts the shot and lists it; Update steps the list and drops
 * the shots that have marked themselves with IsRecycle.
 */
#include "game/combat/bullets/MonsterShotServices.h"

#include "game/combat/bullets/MonsterBullets.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"

namespace game {

namespace {
/// The class of a monster shot by its attack row.
std::shared_ptr<MonsterSkillBase> Make(int attackId) {
    switch (attackId) {
        case 1000211:
        case 1000251:
            return std::make_shared<BulletSkill>();
        case 1000171:
        case 1000331:
            return std::make_shared<ParabolaBulletSkill>();
        case 1000351:
            return std::make_shared<PoisonPoolBulletSkill>();
        case 1000352:
        case 1000391:
            return std::make_shared<PoisonPoolSkill>();
        case 1000381:
            return std::make_shared<PointBullet>();
        case 1000281:
            return std::make_shared<RingBulletSkill>();
        // An id without a case here starts nothing, even when its row exists, so a new monster
        // shot needs its own entry.
        default:
            return nullptr;
    }
}
}  // namespace

std::shared_ptr<AiBase> MonsterShotServices::StartMonsterSkill(const std::shared_ptr<RoleAiBase>& parent,
                                                               int attackId, int level, int element,
                                                               const SkillStartValue& start,
                                                               const std::string& bundle,
                                                               const std::string& model) {
    const auto* row = ConfigService::sharedInstance().TryGet<AttackConfig>(attackId);
    std::shared_ptr<MonsterSkillBase> shot = row != nullptr ? Make(attackId) : nullptr;
    // Checked before Init, which reads the shooter without a test.
    if (!shot || !parent) return nullptr;
    // Init takes the model before the bundle, the reverse of this method's own order. The shot
    // keeps the address of the row, so the row must outlive it.
    shot->Init(parent, attackId, level, element, *row, model, bundle, start);
    // Needs the hurt row that Init looks up.
    shot->InitHurt();
    _shots.push_back(shot);
    return shot;
}

void MonsterShotServices::Update() {
    // By index, holding each: a landing shot may start a pool, which joins the end of the list.
    for (size_t i = 0; i < _shots.size();) {
        std::shared_ptr<MonsterSkillBase> shot = _shots[i];
        shot->Update();
        if (shot->IsRecycle) {
            shot->Recycle();
            // The next shot slides into this slot, so the index stays put; advancing it would skip
            // that shot for a frame.
            _shots.erase(_shots.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void MonsterShotServices::RecycleAll() {
    // Emptied first, so that anything Recycle does to the list cannot disturb this loop.
    std::vector<std::shared_ptr<MonsterSkillBase>> all = std::move(_shots);
    _shots.clear();
    for (const auto& shot : all)
        shot->Recycle();
}

}  // namespace game
