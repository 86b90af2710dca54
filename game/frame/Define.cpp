#include "game/frame/Define.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/host/Device.h"

namespace game {

namespace {

// Processor clocks of the phone rules, in MHz.
constexpr int FastProcessorMHz = 2500;
constexpr int SlowProcessorMHz = 2200;
// Memory of the phone rules: more than 4 GB for the top tier, more than 3 GB for the middle one. The device
// reports megabytes, so the limits are in megabytes too.
constexpr int HighMemoryMB = 4 * 1024;
constexpr int MiddleMemoryMB = 3 * 1024;
// Desktop rule: below this the middle tier.
constexpr int DesktopMemoryMB = 3000;

int quality = 0;  // 0 until set: the tier stands in

/// A persistent root, remade when the stored one has been destroyed.
engine::GameObject& RootNamed(engine::Handle<engine::GameObject>& stored, const char* name) {
    if (engine::GameObject* live = stored.Get(); live != nullptr && !live->Destroying()) return *live;
    auto& runtime = engine::Runtime::Get();
    engine::GameObject& made = runtime.CreateObject(name);
    runtime.DontDestroyOnLoad(made);
    stored = engine::Handle<engine::GameObject>(made);
    return made;
}

}  // namespace

int Define::PerformanceFor(const engine::DeviceFacts& facts, bool android) {
    if (!android) return facts.MemoryMB < DesktopMemoryMB ? 2 : 3;
    if (facts.MemoryMB > HighMemoryMB && facts.ProcessorMHz > FastProcessorMHz) return 3;
    if (facts.ProcessorMHz <= SlowProcessorMHz) return 1;
    return facts.MemoryMB > MiddleMemoryMB ? 2 : 1;
}

int Define::performance() {
    return PerformanceFor(engine::Device::Facts(), IsAndroid);
}

void Define::SetQualityLevel(int level) {
    quality = std::clamp(level, 1, 3);
}

int Define::QualityLevel() {
    return quality == 0 ? performance() : quality;
}

engine::GameObject& Define::Root() {
    static engine::Handle<engine::GameObject> root;
    return RootNamed(root, "[Root]");
}

engine::GameObject& Define::Sound() {
    static engine::Handle<engine::GameObject> root;
    return RootNamed(root, "[Sound]");
}

engine::GameObject& Define::Effect() {
    static engine::Handle<engine::GameObject> root;
    return RootNamed(root, "[Effect]");
}

engine::GameObject& Define::Indicator() {
    static engine::Handle<engine::GameObject> root;
    return RootNamed(root, "[INDICATOR]");
}

engine::GameObject& Define::DorpItem() {
    static engine::Handle<engine::GameObject> root;
    return RootNamed(root, "[DORPITEM]");
}

engine::GameObject& Define::UIRecycle() {
    static engine::Handle<engine::GameObject> root;
    return RootNamed(root, "[UIRecycle]");
}

}  // namespace game
