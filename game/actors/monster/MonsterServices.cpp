#include "game/actors/monster/MonsterServices.h"

#include <algorithm>
#include <limits>

#include "game/actors/ControlState.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/tree/RoleTasks.h"
#include "game/config/ConfigService.h"
#include "game/config/RoleTables.h"
#include "game/frame/EventServices.h"
#include "game/frame/LogHelper.h"

namespace game {

MonsterServices::MonsterServices() {
    SetFellowCounter([](const RoleAiBase& role) { return Instance().FindMonsterClosestFellows(role); });
}

std::shared_ptr<MonsterAi> MonsterServices::CreateMonster(int id, int level, engine::Vec3 pos) {
    const ConfigService& configs = ConfigService::sharedInstance();
    const auto* row = configs.TryGet<MonsterDataConfig>(id);
    if (row == nullptr || configs.TryGet<MonsterModelConfig>(row->ModelId) == nullptr) {
        LogHelper::LogWarning("no monster " + std::to_string(id) + " to spawn");
        return nullptr;
    }
    auto monster = std::make_shared<MonsterAi>();
    monster->MonsterLevel = level;
    monster->SetStartPos(pos);
    monster->Active(id);
    _monsterList.push_back(monster);
    monster->InitPos();
    EventServices::Broadcast<int>(CustomEventType::MonsterCreate, CreateEventValue);
    return monster;
}

bool MonsterServices::OnMonsterDie(int identify) {
    for (size_t i = 0; i < _monsterList.size(); ++i) {
        if (_monsterList[i]->Identify != identify) continue;
        std::shared_ptr<MonsterAi> monster = _monsterList[i];
        _monsterList.erase(_monsterList.begin() + static_cast<std::ptrdiff_t>(i));
        _recycleList.push_back(monster);
        EventServices::Broadcast<int, std::shared_ptr<MonsterAi>>(CustomEventType::MonsterNumChange, 1,
                                                                  monster);
        break;
    }
    return _monsterList.empty();
}

void MonsterServices::RemoveRecycleList(int identify) {
    std::erase_if(_recycleList,
                  [identify](const std::shared_ptr<MonsterAi>& m) { return m->Identify == identify; });
}

void MonsterServices::Update() {
    // By index and holding each: a monster's step may kill it and move it to the dying list.
    for (size_t i = 0; i < _monsterList.size(); ++i) {
        std::shared_ptr<MonsterAi> monster = _monsterList[i];
        monster->Update();
        if (i < _monsterList.size() && _monsterList[i] != monster) --i;
    }
}

void MonsterServices::Pause() {
    for (const auto& monster : _monsterList)
        monster->Pause();
}

void MonsterServices::Resume() {
    for (const auto& monster : _monsterList)
        monster->Resume();
}

void MonsterServices::RecycleAll() {
    List all = std::move(_monsterList);
    all.insert(all.end(), _recycleList.begin(), _recycleList.end());
    _monsterList.clear();
    _recycleList.clear();
    for (const auto& monster : all)
        monster->Recycle();
}

namespace {
template <typename Keep>
std::shared_ptr<MonsterAi> Closest(const MonsterServices::List& list, engine::Vec3 pos, Keep keep) {
    std::shared_ptr<MonsterAi> best;
    float bestSqr = std::numeric_limits<float>::max();
    for (const auto& monster : list) {
        const engine::Vec3 offset = monster->Position() - pos;
        const float sqr = glm::dot(offset, offset);
        if (keep(sqr) && (!best || sqr < bestSqr)) {
            best = monster;
            bestSqr = sqr;
        }
    }
    return best;
}
}  // namespace

std::shared_ptr<MonsterAi> MonsterServices::FindClosestMonster(engine::Vec3 pos) const {
    return Closest(_monsterList, pos, [](float) { return true; });
}

std::shared_ptr<MonsterAi> MonsterServices::FindClosestMonsterByDisSqr(engine::Vec3 pos, float disSqr) const {
    return Closest(_monsterList, pos, [disSqr](float sqr) { return sqr < disSqr; });
}

int MonsterServices::FindMonsterClosestFellows(const RoleAiBase& roleAi) const {
    int count = 0;
    for (const auto& monster : _monsterList) {
        const engine::Vec3 offset = monster->Position() - roleAi.Position();
        if (glm::dot(offset, offset) < SqrFindFellowsRadii) ++count;
    }
    return count;
}

int MonsterServices::FindThunderMonsters(engine::Vec3 pos, float disSqr,
                                         std::vector<std::shared_ptr<RoleAiBase>>& roleAiBases,
                                         std::vector<int>& identifys) const {
    for (const auto& monster : _monsterList) {
        if (std::find(identifys.begin(), identifys.end(), monster->Identify) != identifys.end()) continue;
        if (!monster->IsActive() || !monster->ControlState || !monster->ControlState->IsThunder()) continue;
        const engine::Vec3 offset = monster->Position() - pos;
        if (glm::dot(offset, offset) >= disSqr) continue;
        roleAiBases.push_back(monster);
        identifys.push_back(monster->Identify);
    }
    return static_cast<int>(roleAiBases.size());
}

}  // namespace game
