/*
 * Keeps idle behaviour trees in one queue per name and builds more from cached assets when a queue
 * runs short. Get takes from the front; Push sends a tree back through AfterTick to Append, which
 * resets it and queues it at the end. Make creates the instances, reading documents through the
 * source that SetTreeSource can replace.
 */
#include "game/actors/tree/BehaviorTreeService.h"

#include <nlohmann/json.hpp>

#include "game/frame/LogHelper.h"
#include "game/frame/assets/ResourcesHelper.h"

namespace game {
namespace {

BehaviorTreeService::TreeSource& Source() {
    static BehaviorTreeService::TreeSource source = [](const std::string& path) {
        return ResourcesHelper::Load(path);
    };
    return source;
}

}  // namespace

void BehaviorTreeService::SetTreeSource(TreeSource source) {
    // Assets already cached in _assets are kept; only names loaded later read through the new
    // source.
    Source() = std::move(source);
}

void BehaviorTreeService::Preload() {
    Fill(HeroTree, HeroPreload);
    Fill(MonsterTree, MonsterPreload);
}

std::shared_ptr<engine::BehaviorTree> BehaviorTreeService::Get(const std::string& name) {
    auto found = _pool.find(name);
    if (found == _pool.end() || found->second.empty()) return Make(name);
    std::shared_ptr<engine::BehaviorTree> tree = std::move(found->second.front());
    found->second.pop_front();
    const size_t left = found->second.size();
    // The count is taken after the removal: the sixteenth monster tree taken from a fresh 20
    // leaves 4, so 5 more are made and 9 remain.
    if (name == MonsterTree && left <= MonsterLow) Fill(name, MonsterRefill);
    if (name == HeroTree && left <= HeroLow) Fill(name, HeroRefill);
    return tree;
}

void BehaviorTreeService::Push(std::shared_ptr<engine::BehaviorTree> tree) {
    if (!tree) return;
    tree->Disable();
    tree->Stop();
    tree->SetOwner({});
    // Recycled by one of its own tasks: the tick is still on the stack and must end before anyone else
    // may take the tree.
    std::weak_ptr<engine::BehaviorTree> weak = tree;
    // The weak capture keeps a tree from owning itself through its own callback; one destroyed
    // before then is not pooled.
    tree->AfterTick([this, weak] {
        if (auto held = weak.lock()) Append(std::move(held));
    });
}

size_t BehaviorTreeService::Count(const std::string& name) const {
    auto found = _pool.find(name);
    return found == _pool.end() ? 0 : found->second.size();
}

std::shared_ptr<engine::BehaviorTree> BehaviorTreeService::Make(const std::string& name) {
    auto& asset = _assets[name];
    if (!asset) {
        const std::string path = ResourceFolder + name;
        std::shared_ptr<const nlohmann::ordered_json> document = Source() ? Source()(path) : nullptr;
        if (!document) {
            LogHelper::LogError("behaviour tree not found: " + path);
            // The lookup above already added an empty entry; dropping it leaves the cache with
            // loaded assets only.
            _assets.erase(name);
            return nullptr;
        }
        asset = engine::TreeAsset::Load(*document, name);
    }
    std::shared_ptr<engine::BehaviorTree> tree = asset->Instantiate();
    tree->SetName(name);
    return tree;
}

void BehaviorTreeService::Fill(const std::string& name, int count) {
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<engine::BehaviorTree> tree = Make(name);
        // Stopping at the first failure logs a missing asset once instead of count times.
        if (!tree) return;
        _pool[name].push_back(std::move(tree));
    }
}

void BehaviorTreeService::Append(std::shared_ptr<engine::BehaviorTree> tree) {
    auto& list = _pool[tree->Name()];
    // A tree listed twice would be handed to two roles.
    for (const auto& pooled : list) {
        if (pooled == tree) {
            LogHelper::LogWarning("tree " + tree->Name() + " pushed back to the pool twice");
            return;
        }
    }
    tree->Reset();  // variables back to the asset's, so the next role starts clean
    list.push_back(std::move(tree));
}

}  // namespace game
