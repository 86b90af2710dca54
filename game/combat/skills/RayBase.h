#pragma once

#include "engine/core/GameObject.h"
#include "engine/scene/Renderers.h"
#include "game/combat/skills/SkillAiBase.h"

namespace game {

/// A line between two points with an effect at each end: the thunder chain and the thunder skills show
/// one between two roles for a moment, and a monster's beam grows one from its muzzle. It lives in the
/// live skill list only to be stepped and recycled; it has no rows and never strikes or combines: whoever
/// shows it deals the damage.
///
/// A ray model has the children "StartEffect", "EndEffect" and "LineEffect" (with a two-point line). The
/// two followed transforms are held by handle: a role recycled meanwhile leaves its end where it last was.
class RayBase : public SkillAiBase {
public:
    /// A ray that follows two transforms (each plus its offset) for `durtion` seconds of engine time.
    RayBase(engine::Handle<engine::GameObject> go, engine::Handle<engine::Transform> startPosTrans,
            engine::Vec3 startPosOffset, engine::Handle<engine::Transform> endPosTrans,
            engine::Vec3 endPosOffset, float durtion);
    /// A ray its owner moves with the grow step and recycles itself (a monster's beam).
    explicit RayBase(engine::Handle<engine::GameObject> go);

    /// Time, the follow step and the end test; the ray is stepped whether or not it counts as active.
    void Update() override;
    void Recycle() override;
    bool IsEnd() override { return _durtion < 0; }

    /// Both ends to the followed transforms (those still there), then the line.
    void UpdatePos();
    /// The start to `startPos`, the end turned to `dir` at the same length, and longer by `speed` while
    /// shorter than `maxDis`.
    void UpdatePos(engine::Vec3 startPos, float maxDis, engine::Vec3 dir, float speed);
    void SetLinePos();

    engine::Vec3 StartPoint() const;
    engine::Vec3 EndPoint() const;
    engine::Handle<engine::GameObject> Model() const { return _go; }

private:
    void FindParts();

    engine::Handle<engine::GameObject> _go;
    engine::Handle<engine::Transform> _startPosTrans;
    engine::Handle<engine::Transform> _endPosTrans;
    engine::Vec3 _startPosOffset{0};
    engine::Vec3 _endPosOffset{0};
    engine::Handle<engine::Transform> _startEffect;
    engine::Handle<engine::Transform> _endEffect;
    engine::Handle<engine::LineRenderer> _line;
    float _durtion = 0;  ///< seconds left
};

}  // namespace game
