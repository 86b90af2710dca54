#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "game/combat/buffs/TimerBuffs.h"

namespace game {

class RoleAiBase;

/// Watches a role that was knocked or jumped into the air for its landing: over once the body falls at
/// least as fast as it rose, or rests. The caller sets the launch velocity before it makes the buff and
/// puts the landing work into the end action. The role is held weakly.
class CheckOnGroundBuff final : public IntervalBuff {
public:
    /// Small enough a vertical speed (units per second) to count as resting.
    static constexpr float RestSpeed = 0.01f;

    CheckOnGroundBuff(RoleAiBase& roleAiBase, float intervalTime, Act addAct, Act effectAct, Act endAct);

    float StartSpeedY() const { return _startSpeedY; }
    bool IsEnd() override;

private:
    std::weak_ptr<RoleAiBase> _roleAiBase;
    float _startSpeedY;  ///< the body's vertical speed when the watch began
};

/// Pushes a role along a direction at every effect of an interval timer, through its path movement, at
/// its own pace.
class HitBack final : public IntervalTimeBuff {
public:
    HitBack(RoleAiBase& roleAiBase, engine::Vec3 dir, float moveSpeed, float intervalTime, float duration,
            Act addAct, Act effectAct, Act endAct);

    void OnBuffEffect() override;

private:
    std::weak_ptr<RoleAiBase> _roleAiBase;
    engine::Vec3 _dir;
    float _moveSpeed;
};

/// A jump drawn by hand rather than by physics: at every effect the role moves by its current velocity,
/// whose vertical part falls by a downward acceleration (both at the role's own pace). Over once it has
/// come down as fast as it went up.
class JumpBuff : public IntervalBuff {
public:
    JumpBuff(RoleAiBase& roleAiBase, engine::Vec3 startSpeed, float yASpeed, float intervalTime, Act addAct,
             Act effectAct, Act endAct);

    engine::Vec3 NowSpeed() const { return _nowSpeed; }
    void OnBuffEffect() override;
    bool IsEnd() override;

private:
    std::weak_ptr<RoleAiBase> _roleAiBase;
    engine::Vec3 _startSpeed;
    float _yASpeed;
    bool _isStartDown = false;
    engine::Vec3 _nowSpeed;
};

/// The hand-drawn jump for a fixed time.
class JumpTimeBuff final : public JumpBuff, public TimeLeft {
public:
    JumpTimeBuff(RoleAiBase& roleAiBase, engine::Vec3 startSpeed, float yASpeed, float duration,
                 float intervalTime, Act addAct, Act effectAct, Act endAct);

    void UpdateBuff(float tickTime) override;
    bool IsEnd() override { return _duration <= 0; }
};

/// Lets a dead monster sink into the ground for a time at every effect, then recycles it.
///
/// Reaches the monster only through the role base (its transform, its pace and its own Recycle), so any
/// role may be passed; the monster passes itself. Held weakly.
class MonsterDieDownBuff final : public IntervalTimeBuff {
public:
    /// Units per second the body sinks at pace 1.
    static constexpr float SinkSpeed = 1;

    MonsterDieDownBuff(float intervalTime, float duration, const std::shared_ptr<RoleAiBase>& monsterAi);

    void OnBuffEffect() override;
    void OnBuffEnd(bool isEndAct) override;

private:
    std::weak_ptr<RoleAiBase> _monsterAi;
};

}  // namespace game
