/*
 * Joins three parallel content lists into one record per attack position. Awake reads the lists
 * that Fields exposes, so they must be filled before it runs, and Find searches what it built.
 */
#include "game/actors/monster/ShootPoint.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Fields.h"

namespace game {

void ShootPoint::Fields(engine::FieldVisitor& visitor) {
    visitor.Visit("ShootPointTrans", ShootPointTrans);
    visitor.Visit("HoldBullet", HoldBullet);
    visitor.Visit("AttackIndex", _attackIndices);
    visitor.Visit("Muzzles", _muzzles);
    visitor.Visit("HoldBullets", _holdBullets);
}

void ShootPoint::Awake() {
    ShootPointDatas.clear();
    for (size_t i = 0; i < _attackIndices.size(); ++i) {
        ShootPointData data;
        data.AttackIndex = _attackIndices[i];
        // A short list or an empty handle leaves the muzzle null, yet the record is still added.
        if (i < _muzzles.size() && _muzzles[i]) data.ShootPoint = &_muzzles[i]->GetTransform();
        if (i < _holdBullets.size()) data.HoldBullet = _holdBullets[i];
        ShootPointDatas.push_back(data);
    }
}

// With a duplicated index the first record wins.
const ShootPointData* ShootPoint::Find(int attackIndex) const {
    for (const ShootPointData& data : ShootPointDatas) {
        if (data.AttackIndex == attackIndex) return &data;
    }
    return nullptr;
}

void ShootPoint::Register() {
    engine::ClassRegistry::AddComponent<ShootPoint>("ShootPoint");
}

}  // namespace game
