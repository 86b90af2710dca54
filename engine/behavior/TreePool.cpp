#include "engine/behavior/TreePool.h"

#include <algorithm>

#include "engine/behavior/BehaviorTree.h"
#include "engine/core/Log.h"

namespace engine {

TreePool::TreePool(std::shared_ptr<const TreeAsset> asset) : _asset(std::move(asset)) {}

const std::string& TreePool::Name() const {
    return _asset->Name();
}

void TreePool::Warm(size_t count) {
    for (size_t i = 0; i < count; ++i)
        _ready.push_back(_asset->Instantiate());
}

std::shared_ptr<BehaviorTree> TreePool::Take() {
    // A tree returned by its own task is still inside its tick; its reset has not happened yet.
    auto ready =
        std::find_if(_ready.begin(), _ready.end(), [](const auto& tree) { return !tree->Ticking(); });
    if (ready == _ready.end()) return _asset->Instantiate();
    std::shared_ptr<BehaviorTree> tree = std::move(*ready);
    _ready.erase(ready);
    return tree;
}

void TreePool::Return(std::shared_ptr<BehaviorTree> tree) {
    if (!tree) return;
    if (std::find(_ready.begin(), _ready.end(), tree) != _ready.end()) {
        Log::Warning("tree {} returned to its pool twice", tree->Name());
        return;
    }
    tree->Disable();
    tree->Reset();
    tree->SetOwner({});
    _ready.push_back(std::move(tree));
}

}  // namespace engine
