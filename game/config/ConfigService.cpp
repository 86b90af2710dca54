/*
 * Loads the configuration tables and keeps them by record type. PreLoad first registers the table
 * makers, then fetches the bundle, and LoadFrom passes each entry that has a maker through it into
 * Register. Register indexes the table before storing it, so lookups never meet a table without
 * its index. Failures leave as ConfigError.
 */
#include "game/config/ConfigService.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/Bundle.h"
#include "game/config/ConfigTables.h"
#include "game/frame/assets/AssetsBundles.h"
#include "game/frame/assets/ResourcesService.h"

namespace game {
namespace {

std::map<std::string, ConfigService::TableMaker, std::less<>>& Makers() {
    // Built on the first call, so a maker can be added at any moment of start-up without depending
    // on initialisation order between source files.
    static std::map<std::string, ConfigService::TableMaker, std::less<>> makers;
    return makers;
}

}  // namespace

ConfigService& ConfigService::sharedInstance() {
    static ConfigService instance;
    return instance;
}

void ConfigService::AddTableMaker(std::string recordName, TableMaker maker) {
    // Assignment replaces an earlier maker of the same name, which is what lets registration run
    // twice.
    Makers()[std::move(recordName)] = maker;
}

void ConfigService::PreLoad() {
    // Without this a second PreLoad would fail in Register on the first table already held.
    allConfig.clear();
    // Has to come before LoadFrom, which skips every key that has no maker.
    RegisterConfigTables();
    auto* resources = ResourcesService::Instance();
    if (resources == nullptr) throw ConfigError("the resource service must exist before the tables load");
    const std::string bundle(BundleName(AssetsBundles::Config));
    resources->LoadBundle(bundle);
    auto main = resources->GetAsset(bundle);
    if (!main->Bundle) throw ConfigError("the configuration bundle has no tables");
    LoadFrom(*main->Bundle);
}

void ConfigService::LoadFrom(engine::Bundle& bundle) {
    for (const std::string& key : bundle.Keys()) {
        auto maker = Makers().find(key);
        if (maker == Makers().end()) continue;
        auto rows = bundle.GetTable(key);
        if (!rows) continue;
        Register(maker->second(rows.get()));
    }
}

void ConfigService::Register(std::unique_ptr<ACategory> category) {
    if (!category) return;
    // Throws on a duplicate id before allConfig is touched, so a rejected table leaves the
    // registry as it was.
    category->BeginInit();
    const std::type_index type = category->ConfigType();
    if (allConfig.count(type) != 0)
        throw ConfigError(std::string("a second table of one record type: ") + type.name());
    allConfig.emplace(type, std::move(category));
}

const ACategory* ConfigService::GetCategory(std::type_index type) const {
    auto found = allConfig.find(type);
    return found == allConfig.end() ? nullptr : found->second.get();
}

void ConfigService::Missing(std::string_view recordName) {
    throw ConfigError("ConfigComponent not found key: game::" + std::string(recordName));
}

}  // namespace game
