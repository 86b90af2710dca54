#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Prefab.h"
#include "engine/math/Math.h"

namespace engine {

class Container;
class Widget;

/// A picture of a package, as the painter needs it.
struct UiSprite {
    std::string Package;
    std::string Name;
    Vec2 Size{0};
    Vec4 Border{0};  ///< 9-slice edges in units: left, top, right, bottom
};

/// UI packages: the components and pictures of one folder of content/ui, cooked into a bundle.
///
/// Items are addressed "ui://Package/Item" or by fixed id "ui://<package id><item id>". A package item can
/// be bound to a C++ class (an extension), so that every widget made from it is of that class. Packages
/// stay loaded for the run once added. The JSON format of a package is described in docs/content.md.
class UiPackage {
public:
    /// Finds a package's cooked JSON by name (set by the asset layer); null when there is none.
    using Source = std::function<const nlohmann::ordered_json*(const std::string& name)>;
    static void SetSource(Source source);

    /// Loads a package (once); false, with a warning, when it does not exist.
    static bool Add(const std::string& name);
    /// Adds a package from JSON directly (tests, tools).
    static bool AddFromJson(const nlohmann::ordered_json& package);
    static bool Loaded(const std::string& name);
    static void RemoveAll();

    /// Makes the component an item names; null, with a warning, when there is no such component.
    static std::unique_ptr<Widget> Create(const std::string& package, const std::string& item);
    static std::unique_ptr<Widget> CreateFromUrl(const std::string& url);
    /// "ui://Package/Item" for any URL form; "" when it names nothing.
    static std::string NormalizeUrl(const std::string& url);
    static std::string ItemUrl(const std::string& package, const std::string& item);
    /// The size an item is authored at (components and sprites); zero when unknown.
    static Vec2 ItemSize(const std::string& url);
    /// The sprite a URL names, or null.
    static const UiSprite* FindSprite(const std::string& url);
    static bool IsComponent(const std::string& url);

    /// Every widget made from `url` is made by `maker` (which answers the bound class, still empty).
    static void SetExtension(const std::string& url, std::function<std::unique_ptr<Container>()> maker);
    /// Classes by name, so that content and game code can bind an item to a class by its name.
    static void RegisterClass(const std::string& name, std::function<std::unique_ptr<Container>()> maker);
    static void SetExtension(const std::string& url, const std::string& className);

    /// Everything wrong with a package's JSON: unknown keys and kinds, missing items, broken URLs
    /// (URLs into other packages are checked against `known`, a function answering whether a URL exists).
    static std::vector<ContentIssue> Check(const nlohmann::ordered_json& package,
                                           const std::function<bool(const std::string& url)>& known = {});
};

/// Components kept for reuse by URL: toasts, hp bars, damage numbers, list items.
class UiPool {
public:
    /// A parked component of that URL, or a new one.
    static std::unique_ptr<Widget> Get(const std::string& url);
    /// Parks a component for reuse (it must have come from a URL); null is ignored.
    static void Return(std::unique_ptr<Widget> widget);
    static size_t Parked(const std::string& url);
    static void Clear();
};

}  // namespace engine
