#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

/// The muzzle of one shooting attack: where its bullet or ray leaves, and what the monster holds in its
/// hand before it throws (none for a spit or a beam).
struct ShootPointData {
    int AttackIndex = 0;  ///< Position of the attack in the monster's `AttackIds`.
    engine::Handle<engine::Transform> ShootPoint;
    engine::Handle<engine::GameObject> HoldBullet;
};

/// The muzzles of a monster model, one for each attack that shoots.
///
/// Lives on the model's root in its prefab and is pooled with it; the muzzles are objects of the same
/// model, so they die with it and are held by handle. Content lists the muzzles as parallel lists:
/// `AttackIndex` (attack positions), `Muzzles` (paths from the root, one per index) and the optional
/// `HoldBullets` (paths, one per index, or fewer: the rest hold nothing). `ShootPointDatas` is made from
/// them when the model wakes.
class ShootPoint final : public engine::Component {
public:
    engine::Handle<engine::Transform> ShootPointTrans;
    engine::Handle<engine::GameObject> HoldBullet;
    std::vector<ShootPointData> ShootPointDatas;

    void Fields(engine::FieldVisitor& visitor) override;

    /// The muzzle of that attack, or null when the model has none for it.
    const ShootPointData* Find(int attackIndex) const;

    static void Register();

private:
    void Awake() override;

    std::vector<int> _attackIndices;
    std::vector<engine::Handle<engine::GameObject>> _muzzles;
    std::vector<engine::Handle<engine::GameObject>> _holdBullets;
};

}  // namespace game
