/*
 * Stretches a two-point line between two end effects and hands the model to the pool when done.
 * FindParts collapses the ray onto its root; after that the ends either follow two transforms or
 * are moved by the grow overload, and SetLinePos copies them into the line. Once Recycle has
 * dropped the handles, moving the ray does nothing.
 */
#include "game/combat/skills/RayBase.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/frame/assets/ObjectPoolHelper.h"
#include "game/frame/media/ParticleService.h"

namespace game {

RayBase::RayBase(engine::Handle<engine::GameObject> go, engine::Handle<engine::Transform> startPosTrans,
                 engine::Vec3 startPosOffset, engine::Handle<engine::Transform> endPosTrans,
                 engine::Vec3 endPosOffset, float durtion)
    : _go(go),
      _startPosTrans(startPosTrans),
      _endPosTrans(endPosTrans),
      _startPosOffset(startPosOffset),
      _endPosOffset(endPosOffset),
      _durtion(durtion) {
    FindParts();
}

// _durtion stays 0 here, so the first Update in which time passes would make IsEnd true.
RayBase::RayBase(engine::Handle<engine::GameObject> go) : _go(go) {
    FindParts();
}

void RayBase::FindParts() {
    if (!_go) return;
    engine::Transform& root = _go->GetTransform();
    _startEffect = root.Find("StartEffect");
    _endEffect = root.Find("EndEffect");
    if (engine::Transform* line = root.Find("LineEffect"))
        _line = line->Owner().GetComponent<engine::LineRenderer>();
    // Ends left apart by an earlier use of a pooled model must meet here, because the grow
    // overload takes its starting length from their distance.
    const engine::Vec3 at = root.Position();
    // Each end carries its own Low, Middle and High parts, shown as the device's tier allows.
    for (const auto& end : {_startEffect, _endEffect}) {
        if (!end) continue;
        end->SetPosition(at);
        ParticleService::Instance().SetParticleByPerformance(
            engine::Handle<engine::GameObject>(end->Owner()));
    }
    if (_line) _line->Points.assign(2, at);
}

void RayBase::Update() {
    _durtion -= engine::Time::DeltaTime();
    UpdatePos();
    CheckEnd();
}

void RayBase::UpdatePos() {
    if (_startEffect && _startPosTrans)
        _startEffect->SetPosition(_startPosTrans->Position() + _startPosOffset);
    if (_endEffect && _endPosTrans) _endEffect->SetPosition(_endPosTrans->Position() + _endPosOffset);
    SetLinePos();
}

void RayBase::UpdatePos(engine::Vec3 startPos, float maxDis, engine::Vec3 dir, float speed) {
    if (!_startEffect || !_endEffect) return;
    // Measured before the start moves, or the ray would change length with its owner. dir must
    // have length 1, and speed is a step per call, not per second: a length of 4 with speed 0.5
    // becomes 4.5. From 9.8 with maxDis 10 it becomes 10.3 and then stays.
    const float length = glm::length(_endEffect->Position() - _startEffect->Position());
    _startEffect->SetPosition(startPos);
    engine::Vec3 end = startPos + dir * length;
    if (maxDis > length) end += dir * speed;
    _endEffect->SetPosition(end);
    SetLinePos();
}

void RayBase::SetLinePos() {
    if (!_line || !_startEffect || !_endEffect) return;
    _line->Points.resize(2);
    _line->Points[0] = _startEffect->Position();
    _line->Points[1] = _endEffect->Position();
}

engine::Vec3 RayBase::StartPoint() const {
    return _startEffect ? _startEffect->Position() : engine::Vec3(0);
}

engine::Vec3 RayBase::EndPoint() const {
    return _endEffect ? _endEffect->Position() : engine::Vec3(0);
}

// Emptying _go makes a second call push nothing.
void RayBase::Recycle() {
    if (_go) ObjectPoolHelper::Instance().Push(_go);
    _go.Reset();
    _startEffect.Reset();
    _endEffect.Reset();
    _line.Reset();
    ActiveState = 0;
}

}  // namespace game
