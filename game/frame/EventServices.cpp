/*
 * Keeps the untyped half of the event bus: one process-wide table from event to listener chain,
 * which the header's templates reach through these functions. Adding checks the signature before
 * it appends. Removing checks it, takes out one listener and then drops the entry if the chain is
 * empty, so an event may take another signature once its last listener has gone. Because the
 * signatures are compared here, Broadcast can cast the stored listeners back to their typed form.
 */
#include "game/frame/EventServices.h"

#include <fmt/format.h>

#include <array>
#include <map>

#include "game/frame/LogHelper.h"

namespace game {

namespace {

using eventdetail::Chain;

std::map<CustomEventType, Chain>& Table() {
    // Allocated and never deleted, so static destructors that run at exit can still reach the
    // table.
    static auto* table = new std::map<CustomEventType, Chain>();  // kept for the run, like the services
    return *table;
}

std::string Name(CustomEventType type) {
    return std::string(CustomEventTypeName(type));
}

}  // namespace

std::string_view CustomEventTypeName(CustomEventType type) {
    // Indexed by the enum's value, so the order here must follow the enum's.
    static constexpr std::array<std::string_view, CustomEventTypeCount> names = {
        "InputTouchEnd",
        "InputTouchBegin",
        "InputAttack",
        "InputRoll",
        "InputTouchSKillBegin",
        "InputTouchSKillEnd",
        "UpGradeGold",
        "UpgradeDiamond",
        "UpGradeEnergy",
        "RefreshSkillBtnSort",
        "UpGradeFight",
        "UpGradePlayerName",
        "UpGradePlayerLevel",
        "RefreshRoleLevelData",
        "RefreshRoleEquippedData",
        "RefreshRoleElementData",
        "HandShankSiwtch",
        "MonsterNumChange",
        "BossTip",
        "HeroSkillChange",
        "CameraShack",
        "CancelCameraShack",
        "ShowLowHpWarn",
        "MonsterCreate",
        "HideBattleUI",
        "OnShadowRenderAdd",
        "OnShadowRenderRemove",
    };
    int index = static_cast<int>(type);
    // A number cast to the enum from outside its range gives an empty name instead of a read past
    // the array.
    if (index < 0 || index >= CustomEventTypeCount) return "";
    return names[index];
}

ListenerToken ListenerToken::Make() {
    static uint64_t last = 0;
    // Counts before returning, so the first token is 1 and never equals a default token, whose Id
    // is 0.
    return ListenerToken{++last};
}

size_t EventServices::ListenerCount(CustomEventType eventType) {
    const Chain* chain = Lookup(eventType);
    return chain ? chain->Listeners.size() : 0;
}

bool EventServices::OnListenerAdding(CustomEventType eventType, std::type_index signature,
                                     const std::string& name) {
    Chain& chain = Table()[eventType];
    // The first listener of an empty chain fixes the signature that later ones must match.
    if (chain.Listeners.empty()) {
        chain.Signature = signature;
        chain.SignatureName = name;
        return true;
    }
    if (chain.Signature == signature) return true;
    LogHelper::LogError(fmt::format(
        fmt::runtime("尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}"),
        Name(eventType), chain.SignatureName, name));
    return false;
}

bool EventServices::OnListenerRemoving(CustomEventType eventType, std::type_index signature,
                                       const std::string& name) {
    auto found = Table().find(eventType);
    if (found == Table().end()) {
        LogHelper::LogError(fmt::format(fmt::runtime("移除监听错误：没有事件码{0}"), Name(eventType)));
        return false;
    }
    Chain& chain = found->second;
    if (chain.Listeners.empty()) {
        LogHelper::LogError(
            fmt::format(fmt::runtime("移除监听错误：事件{0}没有对应的委托"), Name(eventType)));
        Table().erase(found);
        return false;
    }
    if (chain.Signature != signature) {
        LogHelper::LogError(fmt::format(
            fmt::runtime(
                "移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}"),
            Name(eventType), chain.SignatureName, name));
        return false;
    }
    return true;
}

void EventServices::OnListenerRemoved(CustomEventType eventType) {
    auto found = Table().find(eventType);
    if (found != Table().end() && found->second.Listeners.empty()) Table().erase(found);
}

void EventServices::Append(CustomEventType eventType, std::shared_ptr<eventdetail::AnyListener> listener) {
    Table()[eventType].Listeners.push_back(std::move(listener));
}

void EventServices::RemoveLast(CustomEventType eventType, const ListenerIdentity& identity) {
    // The caller has already checked that the entry exists; indexing a missing one would create
    // it.
    auto& listeners = Table()[eventType].Listeners;
    // Walks from the newest listener back, so with A, B, A removing A leaves A, B. The test comes
    // before the decrement, which keeps the unsigned index from wrapping at 0. With no match the
    // chain stays as it was, and nothing is logged.
    for (size_t i = listeners.size(); i-- > 0;) {
        if (listeners[i]->Identity() == identity) {
            listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

const Chain* EventServices::Lookup(CustomEventType eventType) {
    // Uses find rather than indexing, so that merely asking about an event adds no entry. The
    // returned pointer is good only until the entry is erased, which removing the last listener
    // does.
    auto found = Table().find(eventType);
    return found == Table().end() ? nullptr : &found->second;
}

void EventServices::BroadcastMismatch(CustomEventType eventType) {
    LogHelper::LogError(
        fmt::format(fmt::runtime("广播事件错误：事件{0}对应委托具有不同的类型"), Name(eventType)));
}

void EventServices::ListenerFailed(CustomEventType eventType, const char* what) {
    LogHelper::LogError(fmt::format("a listener of {} threw: {}", Name(eventType), what));
}

}  // namespace game
