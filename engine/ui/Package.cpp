/*
 * Turns JSON descriptions of UI packages into live widget trees and keeps loaded packages, bound
 * classes and parked widgets in one process-wide registry. AddFromJson indexes a package; Create
 * and CreateFromUrl find it, loading it through the source when needed, and hand it to Build.
 * Build makes the root, its controllers, its children through MakeChild, then gears, transitions
 * and settings; MakeChild calls back into Build for nested components. URLs are taken apart by
 * SplitUrl, which also understands id URLs. Check inspects a package's JSON without loading it,
 * and UiPool reuses built widgets by URL.
 */
#include "engine/ui/Package.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/ui/Controller.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Transition.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// An indexed package. IdToName covers components and sprites alike, so an id used by both would
// resolve to the sprite, which AddFromJson enters last.
struct LoadedPackage {
    std::string Name;
    std::string Id;
    Json Components;  // name -> component description
    std::map<std::string, std::string> IdToName;
    std::map<std::string, UiSprite> Sprites;
};

// State shared by UiPackage and UiPool. std::map keeps references to its entries valid while
// others are inserted, which Build relies on: it holds a package by reference while nested
// components may load further ones.
struct Registry {
    UiPackage::Source Source;
    std::map<std::string, LoadedPackage> Packages;
    std::map<std::string, std::function<std::unique_ptr<Container>()>> Extensions;  // by normalised URL
    std::map<std::string, std::function<std::unique_ptr<Container>()>> Classes;
    std::map<std::string, std::vector<std::unique_ptr<Widget>>> Pool;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

// Keys Check accepts on a node of whatever kind; those in KindKeys come on top for the node's
// type. A key newly read by the builders has to be added here or there, or Check reports it as
// unknown.
const std::set<std::string> CommonKeys{"type",      "name",   "x",     "y",         "width", "height",
                                       "pivot",     "anchor", "scale", "rotation",  "alpha", "visible",
                                       "touchable", "grayed", "data",  "draggable", "gears", "follow"};
const std::map<std::string, std::set<std::string>> KindKeys{
    {"text",
     {"text", "size", "color", "align", "valign", "autoSize", "singleLine", "rich", "stroke", "strokeWidth",
      "lineSpacing", "letterSpacing", "font"}},
    {"image", {"sprite", "color", "fill", "fillOrigin", "fillAmount", "clockwise", "flipX", "flipY"}},
    {"loader", {"url", "fit", "align", "valign", "color", "fill", "fillOrigin", "fillAmount", "clockwise"}},
    {"graph", {"shape", "fill", "line", "lineWidth", "radius", "points"}},
    {"component",
     {"src", "title", "icon", "selected", "mode", "sound", "min", "max", "value", "overrides", "clip",
      "opaque"}},
    {"list", {"defaultItem", "layout", "columns", "lineGap", "columnGap", "virtual", "selection", "items"}},
    {"group", {"children", "clip", "opaque"}},
};
// Keys Check accepts at the top level of a component description. Title, icon, mode, sound, min,
// max and value are defaults there: Build applies them first, and a node that uses the component
// can set them again.
const std::set<std::string> ComponentKeys{
    "id",          "extension",   "width",       "height",   "opaque", "clip",  "mask",
    "reverseMask", "controllers", "transitions", "children", "pivot",  "title", "icon",
    "mode",        "sound",       "min",         "max",      "value"};

/// A member list or object of a node, or an empty one; avoids copying and iterating temporaries.
const Json& Member(const Json& node, const char* key, bool object = false) {
    static const Json emptyArray = Json::array(), emptyObject = Json::object();
    auto found = node.find(key);
    if (found == node.end()) return object ? emptyObject : emptyArray;
    return *found;
}

// Accepts # with six digits, or with eight where the last two are alpha; other values give the
// fallback. "#FF000080" parses to 0xFF000080: shifting by 8 leaves the colour 0xFF0000, and the
// low byte 0x80 becomes an alpha of 128 / 255, about 0.5. Callers pass a null value for an absent
// key, which takes the fallback too.
Color ParseColor(const Json& value, Color fallback) {
    if (!value.is_string()) return fallback;
    const std::string text = value.get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return fallback;
    const unsigned long v = std::strtoul(text.c_str() + 1, nullptr, 16);
    if (text.size() == 7) return Color::Hex(static_cast<unsigned>(v));
    return Color::Hex(static_cast<unsigned>(v >> 8), (v & 0xFF) / 255.0f);
}

AlignH ParseAlign(const Json& node, const char* key) {
    const std::string a = node.value(key, std::string("left"));
    return a == "center" ? AlignH::Center : a == "right" ? AlignH::Right : AlignH::Left;
}

AlignV ParseVAlign(const Json& node, const char* key) {
    const std::string a = node.value(key, std::string("top"));
    return a == "middle" ? AlignV::Middle : a == "bottom" ? AlignV::Bottom : AlignV::Top;
}

FillMethod ParseFill(const Json& node) {
    const std::string f = node.value("fill", std::string("none"));
    if (f == "horizontal") return FillMethod::Horizontal;
    if (f == "vertical") return FillMethod::Vertical;
    if (f == "radial90") return FillMethod::Radial90;
    if (f == "radial180") return FillMethod::Radial180;
    if (f == "radial360") return FillMethod::Radial360;
    return FillMethod::None;
}

/// Splits "ui://Package/Item" or a fixed id URL into package and item names.
bool SplitUrl(const std::string& url, std::string& package, std::string& item) {
    if (url.rfind("ui://", 0) != 0) return false;
    const std::string rest = url.substr(5);
    const size_t slash = rest.find('/');
    if (slash != std::string::npos) {
        package = rest.substr(0, slash);
        item = rest.substr(slash + 1);
        return !package.empty() && !item.empty();
    }
    // Without a slash the rest is a package id followed directly by an item id. With a package id
    // "ab12" and an item id "x7", "ab12x7" is cut after the four characters of the package id.
    // Only loaded packages can match, and if the remainder is no known id the search goes on,
    // since another package's id may be a prefix of the same text.
    for (const auto& [name, loaded] : Reg().Packages) {
        if (loaded.Id.empty() || rest.rfind(loaded.Id, 0) != 0) continue;
        auto found = loaded.IdToName.find(rest.substr(loaded.Id.size()));
        if (found == loaded.IdToName.end()) continue;
        package = name;
        item = found->second;
        return true;
    }
    return false;
}

// Loads the package on demand. The second lookup is by the requested name, while AddFromJson
// stores under the name written in the JSON, so the result is null when the two differ. A package
// that cannot be loaded is tried again, with its warning, at the next call.
const LoadedPackage* Find(const std::string& package) {
    if (!UiPackage::Loaded(package)) UiPackage::Add(package);
    auto found = Reg().Packages.find(package);
    return found == Reg().Packages.end() ? nullptr : &found->second;
}

// The widget's present value is the default for what the node leaves out. For a nested component
// this keeps what Build set from its description, such as its size, and lets the using node
// override single values.
void ApplyCommon(Widget& widget, const Json& node) {
    if (node.contains("name")) widget.SetName(node["name"].get<std::string>());
    widget.SetPosition(node.value("x", widget.X()), node.value("y", widget.Y()));
    if (node.contains("width") || node.contains("height")) {
        widget.SetSize(node.value("width", widget.Width()), node.value("height", widget.Height()));
    }
    if (node.contains("pivot")) {
        widget.SetPivot(node["pivot"][0].get<float>(), node["pivot"][1].get<float>(),
                        node.value("anchor", false));
    }
    if (node.contains("scale")) widget.SetScale(node["scale"][0].get<float>(), node["scale"][1].get<float>());
    widget.SetRotation(node.value("rotation", widget.Rotation()));
    widget.SetAlpha(node.value("alpha", widget.Alpha()));
    widget.SetVisible(node.value("visible", widget.Visible()));
    widget.SetTouchable(node.value("touchable", widget.Touchable()));
    widget.SetGrayed(node.value("grayed", widget.Grayed()));
    widget.SetDraggable(node.value("draggable", widget.Draggable()));
    if (node.contains("data")) widget.SetData(node["data"].get<std::string>());
    if (node.contains("follow")) {
        const std::string follow = node["follow"].get<std::string>();
        widget.SetFollowHeight(follow == "bottom"    ? Widget::HeightRule::Bottom
                               : follow == "middle"  ? Widget::HeightRule::Middle
                               : follow == "stretch" ? Widget::HeightRule::Stretch
                               : follow == "lower"   ? Widget::HeightRule::Lower
                                                     : Widget::HeightRule::None);
    }
}

std::unique_ptr<Widget> Build(const LoadedPackage& package, const std::string& item, const Json* overrides);

// Applies the keys particular to a kind. Both the widget's class and the node's type have to
// match, so a node of type component or group falls through untouched and gets its settings from
// ApplyComponentSettings.
void ApplyKind(Widget& widget, const Json& node) {
    const std::string type = node.value("type", std::string());
    if (auto* label = widget.As<Label>(); label != nullptr && type == "text") {
        label->SetFontSize(node.value("size", label->FontSize()));
        label->SetTextColor(ParseColor(node.value("color", Json()), label->TextColor()));
        label->SetAlign(ParseAlign(node, "align"), ParseVAlign(node, "valign"));
        const std::string autoSize = node.value("autoSize", std::string("none"));
        label->SetSingleLine(node.value("singleLine", false));
        label->SetRich(node.value("rich", false));
        label->SetSpacing(node.value("lineSpacing", 0.0f), node.value("letterSpacing", 0.0f));
        if (node.contains("stroke")) {
            label->SetStroke(ParseColor(node["stroke"], Color{0, 0, 0, 1}), node.value("strokeWidth", 2.0f));
        }
        label->SetAutoSize(autoSize == "both"     ? Label::AutoSizeMode::Both
                           : autoSize == "height" ? Label::AutoSizeMode::Height
                           : autoSize == "shrink" ? Label::AutoSizeMode::Shrink
                                                  : Label::AutoSizeMode::None);
        if (node.contains("font")) label->SetFont(UiPackage::NormalizeUrl(node["font"].get<std::string>()));
        if (node.contains("text")) label->SetText(node["text"].get<std::string>());
        return;
    }
    if (auto* picture = widget.As<Picture>(); picture != nullptr && type == "image") {
        picture->SetUrl(UiPackage::NormalizeUrl(node.value("sprite", std::string())));
        picture->SetTint(ParseColor(node.value("color", Json()), Color()));
        picture->SetFill(ParseFill(node), node.value("fillOrigin", 0), node.value("clockwise", true));
        picture->SetFillAmount(node.value("fillAmount", 1.0f));
        picture->SetFlip(node.value("flipX", false), node.value("flipY", false));
        // A size given by the node was set in ApplyCommon and stays; only a picture still at zero
        // by zero takes the size of its sprite.
        if (widget.Size() == Vec2(0)) {
            const Vec2 size = UiPackage::ItemSize(picture->Url());
            widget.SetSize(size.x, size.y);
        }
        return;
    }
    if (auto* graph = widget.As<Graph>(); graph != nullptr && type == "graph") {
        const std::string shape = node.value("shape", std::string("rect"));
        const Color fill = ParseColor(node.value("fill", Json()), Color());
        const Color line = ParseColor(node.value("line", Json()), Color{0, 0, 0, 0});
        const float lineWidth = node.value("lineWidth", 0.0f);
        if (shape == "ellipse") {
            graph->DrawEllipse(lineWidth, line, fill);
        } else if (shape == "polygon") {
            std::vector<Vec2> points;
            for (const Json& p : Member(node, "points"))
                points.emplace_back(p[0].get<float>(), p[1].get<float>());
            graph->DrawPolygon(std::move(points), fill);
        } else if (shape == "empty") {
            graph->Clear();
        } else {
            graph->DrawRect(lineWidth, line, fill, node.value("radius", 0.0f));
        }
        return;
    }
    if (auto* list = widget.As<ListView>(); list != nullptr && type == "list") {
        // Order matters: SetNumItems makes items from the default item in the current layout, and
        // SetVirtual empties the list, so the count comes last. No item renderer is set at this
        // stage, so these items keep the look of their description.
        list->SetDefaultItem(UiPackage::NormalizeUrl(node.value("defaultItem", std::string())));
        const std::string layout = node.value("layout", std::string("column"));
        list->SetLayout(layout == "row"              ? ListView::Layout::SingleRow
                        : layout == "flowHorizontal" ? ListView::Layout::FlowHorizontal
                        : layout == "flowVertical"   ? ListView::Layout::FlowVertical
                                                     : ListView::Layout::SingleColumn,
                        node.value("columns", 1), node.value("lineGap", 0.0f), node.value("columnGap", 0.0f));
        list->SetSelectionMode(node.value("selection", std::string("none")) == "single"
                                   ? ListView::Selection::Single
                                   : ListView::Selection::None);
        if (node.value("virtual", false)) list->SetVirtual();
        if (node.contains("items")) list->SetNumItems(node["items"].get<int>());
        return;
    }
    if (auto* loader = widget.As<Loader>(); loader != nullptr && type == "loader") {
        const std::string fit = node.value("fit", std::string("scale"));
        loader->SetFit(fit == "none"       ? Loader::FitMode::None
                       : fit == "height"   ? Loader::FitMode::ScaleMatchHeight
                       : fit == "width"    ? Loader::FitMode::ScaleMatchWidth
                       : fit == "free"     ? Loader::FitMode::ScaleFree
                       : fit == "noBorder" ? Loader::FitMode::ScaleNoBorder
                                           : Loader::FitMode::Scale);
        // Loaders centre their content when the node says nothing, whereas ParseAlign and
        // ParseVAlign alone would fall back to left and top.
        loader->SetAlign(node.contains("align") ? ParseAlign(node, "align") : AlignH::Center,
                         node.contains("valign") ? ParseVAlign(node, "valign") : AlignV::Middle);
        loader->SetTint(ParseColor(node.value("color", Json()), Color()));
        loader->SetFill(ParseFill(node), node.value("fillAmount", 1.0f), node.value("fillOrigin", 0),
                        node.value("clockwise", true));
        loader->SetUrl(UiPackage::NormalizeUrl(node.value("url", std::string())));
        return;
    }
}

/// Applies the settings a component's user gives it (a button's title, a bar's value).
void ApplyComponentSettings(Widget& widget, const Json& node) {
    // Only keys that are present are applied, so this can run twice on a component: at the end of
    // Build with the component's own description, then from MakeChild with the node that uses it,
    // whose values win.
    if (auto* button = widget.As<Button>()) {
        const std::string mode = node.value("mode", std::string());
        if (mode == "check") button->SetMode(Button::Mode::Check);
        if (mode == "radio") button->SetMode(Button::Mode::Radio);
        if (node.contains("title")) button->SetTitle(node["title"].get<std::string>());
        if (node.contains("icon")) button->SetIcon(UiPackage::NormalizeUrl(node["icon"].get<std::string>()));
        if (node.contains("sound")) button->SetSound(node["sound"].get<std::string>());
        if (node.contains("selected")) button->SetSelected(node["selected"].get<bool>());
    }
    if (auto* bar = widget.As<ProgressBar>()) {
        if (node.contains("min")) bar->SetMin(node["min"].get<float>());
        if (node.contains("max")) bar->SetMax(node["max"].get<float>());
        if (node.contains("value")) bar->SetValue(node["value"].get<float>());
    }
    if (auto* container = widget.As<Container>()) {
        if (node.contains("clip")) container->SetClipChildren(node["clip"].get<bool>());
        if (node.contains("opaque")) container->SetOpaque(node["opaque"].get<bool>());
    }
}

std::unique_ptr<Widget> MakeChild(const LoadedPackage& package, const Json& node) {
    const std::string type = node.value("type", std::string());
    std::unique_ptr<Widget> widget;
    if (type == "text") {
        widget = std::make_unique<Label>();
    } else if (type == "image") {
        widget = std::make_unique<Picture>();
    } else if (type == "loader") {
        widget = std::make_unique<Loader>();
    } else if (type == "graph") {
        widget = std::make_unique<Graph>();
    } else if (type == "list") {
        widget = std::make_unique<ListView>();
    } else if (type == "group") {
        auto group = std::make_unique<Container>();
        group->SetOpaque(false);
        // Children of a group belong to the surrounding component: plain names in src are resolved
        // against the same package, and AddGearsDeep binds their gears to the component's
        // controllers.
        for (const Json& child : Member(node, "children")) {
            if (auto made = MakeChild(package, child)) group->AddChild(std::move(made));
        }
        widget = std::move(group);
    } else if (type == "component") {
        std::string src = node.value("src", std::string());
        std::string pkg = package.Name, item = src;
        if (src.rfind("ui://", 0) == 0 && !SplitUrl(src, pkg, item)) {
            Log::Warning("UI package {}: no component {}", package.Name, src);
            return nullptr;
        }
        const LoadedPackage* owner = Find(pkg);
        if (owner == nullptr) return nullptr;
        widget = Build(*owner, item, node.contains("overrides") ? &node["overrides"] : nullptr);
        if (!widget) return nullptr;
    } else {
        Log::Warning("UI package {}: unknown kind {}", package.Name, type);
        return nullptr;
    }
    ApplyCommon(*widget, node);
    ApplyKind(*widget, node);
    if (type == "component" || type == "group") ApplyComponentSettings(*widget, node);
    return widget;
}

// Binds the widget to controllers of the root component, even when it sits inside a group.
// Defaults are captured from the widget as it stands, overrides included, so gears have to be
// added after the node's values are applied and before Apply switches a page.
void AddGears(Container& root, Widget& widget, const Json& node) {
    for (const Json& g : Member(node, "gears")) {
        Widget::Gear gear;
        const std::string type = g.value("type", std::string("display"));
        gear.By = Handle<Controller>(root.GetController(g.value("controller", std::string())));
        // A gear whose controller the component lacks is dropped without a warning.
        if (!gear.By) continue;
        if (type == "display") {
            gear.What = Widget::Gear::Kind::Display;
            gear.Pages = g.value("pages", std::vector<int>{});
        } else if (type == "xy" || type == "size" || type == "look") {
            gear.What = type == "xy"     ? Widget::Gear::Kind::XY
                        : type == "size" ? Widget::Gear::Kind::Size
                                         : Widget::Gear::Kind::Look;
            gear.Default = type == "xy" ? Vec4(widget.X(), widget.Y(), 0, 0)
                           : type == "size"
                               ? Vec4(widget.Width(), widget.Height(), 0, 0)
                               : Vec4(widget.Alpha(), widget.Rotation(), widget.Grayed(), widget.Touchable());
            for (const auto& [page, value] : Member(g, "values", true).items()) {
                // Starting from the default lets a short array set only its first numbers: for a
                // widget at (10, 20), an xy value of [50] gives (50, 20).
                Vec4 v = gear.Default;
                for (size_t i = 0; i < value.size() && i < 4; ++i)
                    v[static_cast<int>(i)] = value[i].get<float>();
                // JSON keys are text, so the page index is parsed from it; std::stoi throws on a
                // key that does not begin with a number.
                gear.Values.emplace_back(std::stoi(page), v);
            }
        } else {
            gear.What = type == "color"  ? Widget::Gear::Kind::Color
                        : type == "text" ? Widget::Gear::Kind::Text
                                         : Widget::Gear::Kind::Icon;
            gear.DefaultText = g.value("default", std::string());
            if (gear.DefaultText.empty() && type == "color") {
                // The colour the widget was authored in is the one every page without a value shows.
                Color c{1, 1, 1, 1};
                if (auto* graph = widget.As<Graph>()) c = graph->FillColor();
                if (auto* label = widget.As<Label>()) c = label->TextColor();
                if (auto* picture = widget.As<Picture>()) c = picture->Tint();
                // Rounds to the nearest byte instead of cutting off: 0.5 * 255 = 127.5 becomes
                // 128, written as 80.
                auto byte = [](float v) { return static_cast<unsigned>(std::lround(Clamp01(v) * 255)); };
                char hex[10];
                std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", byte(c.R), byte(c.G), byte(c.B),
                              byte(c.A));
                gear.DefaultText = hex;
            }
            for (const auto& [page, value] : Member(g, "values", true).items()) {
                gear.Texts.emplace_back(std::stoi(page), value.get<std::string>());
            }
        }
        widget.AddGear(std::move(gear));
    }
}

// Walks descriptions and widgets side by side, pairing them by position. Nested components are not
// entered, since Build has already bound their gears to their own controllers.
void AddGearsDeep(Container& root, Container& at, const Json& children) {
    for (size_t i = 0; i < children.size() && i < at.ChildCount(); ++i) {
        Widget& child = at.ChildAt(i);
        AddGears(root, child, children[i]);
        // A group's children answer the component's controllers too: a group only gathers them.
        auto* group = child.As<Container>();
        if (group != nullptr && children[i].value("type", std::string()) == "group")
            AddGearsDeep(root, *group, Member(children[i], "children"));
    }
}

// Builds one component in a fixed order: controllers before gears, which look them up; children
// before the gears and the mask, which need the widgets; ConstructFromPackage once these parts are
// in place; and last the controllers' pages, applied to the finished tree. Nested components go
// through the same steps in full before their parent continues. Answers null if the package has no
// such component.
std::unique_ptr<Widget> Build(const LoadedPackage& package, const std::string& item, const Json* overrides) {
    // The check also guards the lookup below: operator[] on a const JSON object requires the key
    // to exist.
    if (!package.Components.contains(item)) {
        Log::Warning("UI package {} has no component {}", package.Name, item);
        return nullptr;
    }
    const Json& description = package.Components[item];
    const std::string url = "ui://" + package.Name + "/" + item;
    std::unique_ptr<Container> made;
    // A bound class takes precedence over the extension named in the description. The key has the
    // name form of the URL, the same that NormalizeUrl gives SetExtension.
    auto extension = Reg().Extensions.find(url);
    if (extension != Reg().Extensions.end()) {
        made = extension->second();
    } else {
        const std::string kind = description.value("extension", std::string());
        if (kind == "button")
            made = std::make_unique<Button>();
        else if (kind == "progress")
            made = std::make_unique<ProgressBar>();
        else
            made = std::make_unique<Container>();
    }
    made->SetName(item);
    made->SetResourceUrl(url);
    made->SetSize(description.value("width", 100.0f), description.value("height", 100.0f));
    if (description.contains("pivot")) {
        made->SetPivot(description["pivot"][0].get<float>(), description["pivot"][1].get<float>());
    }
    made->SetOpaque(description.value("opaque", true));
    made->SetClipChildren(description.value("clip", false));
    for (const Json& c : Member(description, "controllers")) {
        auto controller = std::make_unique<Controller>(c.value("name", std::string("c1")),
                                                       c.value("pages", std::vector<std::string>{}));
        Controller& added = made->AddController(std::move(controller));
        added.SetSelectedIndex(c.value("selected", 0));
    }
    const Json children = Member(description, "children");
    for (const Json& child : children) {
        Json node = child;
        // Overrides reach the component's direct children by name. The update replaces whole
        // top-level keys of the copy and leaves the rest: {"title": "Play"} on a button at x 10
        // changes the title and keeps the x. Overriding the "overrides" key of a nested component
        // passes changes one level deeper.
        if (overrides != nullptr && child.contains("name") &&
            overrides->contains(child["name"].get<std::string>())) {
            node.update((*overrides)[child["name"].get<std::string>()]);
        }
        if (auto widget = MakeChild(package, node)) made->AddChild(std::move(widget));
    }
    AddGearsDeep(*made, *made, children);
    for (const Json& t : Member(description, "transitions")) {
        auto transition = std::make_unique<Transition>(t.value("name", std::string()));
        transition->IgnoreTimeScale = t.value("ignoreTimeScale", false);
        for (const Json& i : Member(t, "items")) {
            Transition::Item item;
            item.Time = i.value("time", 0.0f);
            item.Target = i.value("target", std::string());
            static const std::map<std::string, Transition::Item::Kind> kinds{
                {"xy", Transition::Item::Kind::XY},       {"size", Transition::Item::Kind::Size},
                {"scale", Transition::Item::Kind::Scale}, {"pivot", Transition::Item::Kind::Pivot},
                {"alpha", Transition::Item::Kind::Alpha}, {"rotation", Transition::Item::Kind::Rotation},
                {"color", Transition::Item::Kind::Color}, {"visible", Transition::Item::Kind::Visible},
                {"hook", Transition::Item::Kind::Hook}};
            auto kind = kinds.find(i.value("type", std::string("xy")));
            if (kind != kinds.end()) item.What = kind->second;
            item.Tweened = i.value("tween", false);
            item.Duration = i.value("duration", 0.0f);
            item.Label = i.value("label", std::string());
            // Reads a value written as a colour string or as an array of up to four numbers.
            // Numbers left out keep the fallback, so with (0, 0, 0, 1) the array [1, 0.5] becomes
            // (1, 0.5, 0, 1); an absent value arrives as an empty array and gives the fallback
            // itself.
            auto vec = [](const Json& v, Vec4 fallback) {
                if (v.is_string())
                    return ParseColor(v, Color{fallback.x, fallback.y, fallback.z, fallback.w}).ToVec4();
                for (size_t k = 0; k < v.size() && k < 4; ++k)
                    fallback[static_cast<int>(k)] = v[k].get<float>();
                return fallback;
            };
            item.From = vec(Member(i, "from"), Vec4(0, 0, 0, 1));
            item.To = vec(Member(i, "to"), Vec4(0, 0, 0, 1));
            static const std::map<std::string, Ease> eases{
                {"linear", Ease::Linear},         {"inQuad", Ease::InQuad},
                {"outQuad", Ease::OutQuad},       {"inOutQuad", Ease::InOutQuad},
                {"outBack", Ease::OutBack},       {"inBack", Ease::InBack},
                {"outCubic", Ease::OutCubic},     {"inCubic", Ease::InCubic},
                {"outElastic", Ease::OutElastic}, {"outBounce", Ease::OutBounce},
                {"inOutSine", Ease::InOutSine}};
            auto ease = eases.find(i.value("ease", std::string("outQuad")));
            if (ease != eases.end()) item.Curve = ease->second;
            transition->AddItem(std::move(item));
        }
        made->AddTransition(std::move(transition));
    }
    if (description.contains("mask")) {
        made->SetMask(made->GetChild(description["mask"].get<std::string>()),
                      description.value("reverseMask", false));
    }
    ApplyComponentSettings(*made, description);
    // By now the children, controllers, transitions and default settings are in place. The
    // position and settings of the node that uses the component are not, since MakeChild applies
    // them after Build returns.
    made->ConstructFromPackage();
    // Gears were added after the pages were selected, so the current page of each controller still
    // has to reach them.
    for (size_t i = 0; i < made->ControllerCount(); ++i)
        made->ControllerAt(i).Apply();
    return made;
}

}  // namespace

void UiPackage::SetSource(Source source) {
    Reg().Source = std::move(source);
}

bool UiPackage::Loaded(const std::string& name) {
    return Reg().Packages.count(name) != 0;
}

bool UiPackage::Add(const std::string& name) {
    if (Loaded(name)) return true;
    const Json* json = Reg().Source ? Reg().Source(name) : nullptr;
    if (json == nullptr) {
        Log::Warning("no UI package named {}", name);
        return false;
    }
    return AddFromJson(*json);
}

// Indexes a description and stores it under the name written in it, replacing a package of that
// name already loaded. Pointers that FindSprite gave out for the old content end with the
// replacement.
bool UiPackage::AddFromJson(const Json& package) {
    LoadedPackage loaded;
    loaded.Name = package.value("name", std::string());
    if (loaded.Name.empty()) {
        Log::Warning("a UI package without a name was not added");
        return false;
    }
    loaded.Id = package.value("id", std::string());
    loaded.Components = Member(package, "components", true);
    for (const auto& [name, component] : loaded.Components.items()) {
        if (component.contains("id")) loaded.IdToName[component["id"].get<std::string>()] = name;
    }
    for (const auto& [name, sprite] : Member(package, "sprites", true).items()) {
        UiSprite entry{
            loaded.Name, name, {sprite.value("width", 0.0f), sprite.value("height", 0.0f)}, Vec4(0)};
        if (sprite.contains("border")) {
            for (size_t k = 0; k < 4 && k < sprite["border"].size(); ++k)
                entry.Border[static_cast<int>(k)] = sprite["border"][k].get<float>();
        }
        loaded.Sprites[name] = entry;
        if (sprite.contains("id")) loaded.IdToName[sprite["id"].get<std::string>()] = name;
    }
    // std::move only casts, so loaded.Name can still be read as the key; the move itself takes
    // place in the assignment.
    Reg().Packages[loaded.Name] = std::move(loaded);
    return true;
}

// Drops packages and parked widgets together, so the pool hands out nothing built from a
// description that is gone. The source, the bound extensions and the registered classes stay, so
// packages can load again on demand.
void UiPackage::RemoveAll() {
    Reg().Packages.clear();
    Reg().Pool.clear();
}

std::unique_ptr<Widget> UiPackage::Create(const std::string& package, const std::string& item) {
    const LoadedPackage* loaded = Find(package);
    if (loaded == nullptr) return nullptr;
    return Build(*loaded, item, nullptr);
}

std::unique_ptr<Widget> UiPackage::CreateFromUrl(const std::string& url) {
    std::string package, item;
    if (!SplitUrl(url, package, item)) {
        Log::Warning("no UI item at {}", url);
        return nullptr;
    }
    return Create(package, item);
}

std::string UiPackage::NormalizeUrl(const std::string& url) {
    std::string package, item;
    if (!SplitUrl(url, package, item)) return url.rfind("ui://", 0) == 0 ? "" : url;
    return "ui://" + package + "/" + item;
}

std::string UiPackage::ItemUrl(const std::string& package, const std::string& item) {
    return "ui://" + package + "/" + item;
}

const UiSprite* UiPackage::FindSprite(const std::string& url) {
    std::string package, item;
    if (!SplitUrl(url, package, item)) return nullptr;
    const LoadedPackage* loaded = Find(package);
    if (loaded == nullptr) return nullptr;
    auto found = loaded->Sprites.find(item);
    return found == loaded->Sprites.end() ? nullptr : &found->second;
}

bool UiPackage::IsComponent(const std::string& url) {
    std::string package, item;
    if (!SplitUrl(url, package, item)) return false;
    const LoadedPackage* loaded = Find(package);
    return loaded != nullptr && loaded->Components.contains(item);
}

// Sprites are tried first, so a sprite wins where a component has the same name. Components
// without a size count as 100 by 100, the same default Build uses, so a list can place items
// before one is made. Unknown items give zero.
Vec2 UiPackage::ItemSize(const std::string& url) {
    if (const UiSprite* sprite = FindSprite(url)) return sprite->Size;
    std::string package, item;
    if (!SplitUrl(url, package, item)) return Vec2(0);
    const LoadedPackage* loaded = Find(package);
    if (loaded == nullptr || !loaded->Components.contains(item)) return Vec2(0);
    const Json& c = loaded->Components[item];
    return {c.value("width", 100.0f), c.value("height", 100.0f)};
}

// An id URL needs its package loaded before this call, because only then can it be turned into a
// name; a name URL can be bound at any time. Components already built, parked ones included, keep
// their class.
void UiPackage::SetExtension(const std::string& url, std::function<std::unique_ptr<Container>()> maker) {
    const std::string normal = NormalizeUrl(url);
    if (normal.empty()) {
        Log::Warning("cannot bind a class to {}, which names no item", url);
        return;
    }
    Reg().Extensions[normal] = std::move(maker);
}

void UiPackage::RegisterClass(const std::string& name, std::function<std::unique_ptr<Container>()> maker) {
    Reg().Classes[name] = std::move(maker);
}

// Copies the maker at the time of the call, so registering another one under the same class name
// later does not affect URLs already bound.
void UiPackage::SetExtension(const std::string& url, const std::string& className) {
    auto found = Reg().Classes.find(className);
    if (found == Reg().Classes.end()) {
        Log::Warning("no UI class named {}", className);
        return;
    }
    SetExtension(url, found->second);
}

// Works on the JSON alone: it adds nothing to the registry, and references into other packages are
// put to the known callback, without which they count as missing. An issue carries a path such as
// components.Shop.children[2].src, and checking goes on after it, so that one run can report
// several.
std::vector<ContentIssue> UiPackage::Check(const Json& package,
                                           const std::function<bool(const std::string&)>& known) {
    std::vector<ContentIssue> issues;
    const std::string name = package.value("name", std::string());
    if (name.empty()) issues.push_back({"name", "a package needs a name"});
    const Json components = Member(package, "components", true);
    const Json sprites = Member(package, "sprites", true);
    // One set for components and sprites, since both share a single id table once loaded.
    std::set<std::string> ids;
    const std::string packageId = package.value("id", std::string());
    auto idExists = [&](const std::string& id) {
        for (const Json* items : {&components, &sprites}) {
            for (const auto& [key, item] : items->items()) {
                if (item.value("id", std::string()) == id) return true;
            }
        }
        return false;
    };
    auto exists = [&](const std::string& url) {
        std::string pkg = name, item = url;
        if (url.rfind("ui://", 0) == 0) {
            const std::string rest = url.substr(5);
            const size_t slash = rest.find('/');
            if (slash == std::string::npos) {
                if (!packageId.empty() && rest.rfind(packageId, 0) == 0)
                    return idExists(rest.substr(packageId.size()));
                return known ? known(url) : false;
            }
            pkg = rest.substr(0, slash);
            item = rest.substr(slash + 1);
        }
        if (pkg == name) return components.contains(item) || sprites.contains(item);
        return known ? known("ui://" + pkg + "/" + item) : false;
    };
    std::function<void(const Json&, const std::string&)> checkNode = [&](const Json& node,
                                                                         const std::string& at) {
        const std::string type = node.value("type", std::string());
        auto kind = KindKeys.find(type);
        // Without a known kind there is no key set to compare with, so the rest of the node and
        // its children are skipped.
        if (kind == KindKeys.end()) {
            issues.push_back({at + "type", "unknown component kind \"" + type + "\""});
            return;
        }
        for (const auto& [key, value] : node.items()) {
            if (CommonKeys.count(key) == 0 && kind->second.count(key) == 0)
                issues.push_back({at + key, "unknown key"});
        }
        if (node.contains("follow")) {
            static const std::set<std::string> rules = {"none", "bottom", "middle", "stretch", "lower"};
            if (!node["follow"].is_string() || rules.count(node["follow"].get<std::string>()) == 0)
                issues.push_back({at + "follow", "unknown height rule"});
        }
        for (const char* urlKey : {"sprite", "url", "src", "defaultItem", "icon"}) {
            if (!node.contains(urlKey) || !node[urlKey].is_string()) continue;
            const std::string url = node[urlKey].get<std::string>();
            if (url.empty()) continue;
            if (!exists(url)) issues.push_back({at + urlKey, "no item " + url});
        }
        for (size_t i = 0; node.contains("children") && i < node["children"].size(); ++i) {
            checkNode(node["children"][i], at + "children[" + std::to_string(i) + "].");
        }
    };
    for (const auto& [item, component] : components.items()) {
        const std::string at = "components." + item + ".";
        for (const auto& [key, value] : component.items()) {
            if (ComponentKeys.count(key) == 0) issues.push_back({at + key, "unknown key"});
        }
        if (component.contains("id")) {
            // The insert tells whether the id was new: its first owner passes and a later one is
            // reported.
            if (!ids.insert(component["id"].get<std::string>()).second)
                issues.push_back({at + "id", "duplicate id"});
        }
        const Json children = Member(component, "children");
        for (size_t i = 0; i < children.size(); ++i)
            checkNode(children[i], at + "children[" + std::to_string(i) + "].");
    }
    for (const auto& [item, sprite] : sprites.items()) {
        if (sprite.contains("id") && !ids.insert(sprite["id"].get<std::string>()).second) {
            issues.push_back({"sprites." + item + ".id", "duplicate id"});
        }
    }
    return issues;
}

// Takes the widget parked last for this URL, or builds one. Only visibility is reset here; other
// state is left as it was when the widget was returned, so the caller has to fill it anew.
std::unique_ptr<Widget> UiPool::Get(const std::string& url) {
    const std::string normal = UiPackage::NormalizeUrl(url);
    auto& parked = Reg().Pool[normal];
    if (!parked.empty()) {
        std::unique_ptr<Widget> widget = std::move(parked.back());
        parked.pop_back();
        widget->SetVisible(true);
        return widget;
    }
    return UiPackage::CreateFromUrl(normal);
}

// Takes ownership. The key is the URL Build stored in the widget, already in the name form that
// Get looks up, so both meet in the same entry.
void UiPool::Return(std::unique_ptr<Widget> widget) {
    if (!widget) return;
    const std::string url = widget->ResourceUrl();
    if (url.empty()) return;  // not made from a package: simply dropped
    Reg().Pool[url].push_back(std::move(widget));
}

size_t UiPool::Parked(const std::string& url) {
    // Uses find rather than operator[], so that asking does not create an empty entry.
    auto found = Reg().Pool.find(UiPackage::NormalizeUrl(url));
    return found == Reg().Pool.end() ? 0 : found->second.size();
}

void UiPool::Clear() {
    Reg().Pool.clear();
}

}  // namespace engine
