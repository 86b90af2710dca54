#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "engine/ui/Package.h"

namespace screenstest {

/// Replaces every loaded package with the game's own, read from their sources in the content folder.
inline void UseRealPackages(std::initializer_list<const char*> names) {
    engine::UiPackage::RemoveAll();
    for (const char* name : names) {
        std::ifstream in(std::string(NORVANE_CONTENT_DIR) + "/ui/" + name + "/" + name + ".package.json");
        std::stringstream text;
        text << in.rdbuf();
        auto package = nlohmann::ordered_json::parse(text.str(), nullptr, true, true);
        package["name"] = name;  // the cook names a package for its folder
        ASSERT_TRUE(engine::UiPackage::AddFromJson(package)) << name;
    }
}

}  // namespace screenstest
