/*
 * Builds small UI packages from JSON text, puts windows made from them on the shared UiRoot, and
 * checks what pointer events, controllers, transitions, lists, pools and resizing do to the
 * widgets. The Ui fixture registers its package before it creates a window, because window content
 * is looked up by package and component name. Input goes in as screen-space pointer phases and
 * results are read back from widget state. The root, the package registry and the runtime are
 * shared state, so TearDown clears them between tests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/ui/Controller.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Package.h"
#include "engine/ui/Root.h"
#include "engine/ui/Transition.h"
#include "engine/ui/Widgets.h"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

const char* Fixture = R"({
  "name": "Test", "id": "tst00001",
  "sprites": {"dot": {"id": "s1", "width": 32, "height": 32}},
  "components": {
    "Btn_Ok": {"id": "b1", "extension": "button", "width": 200, "height": 88,
               "controllers": [{"name": "button", "pages": ["up", "down"]}],
               "children": [{"type": "graph", "name": "face", "width": 200, "height": 88, "fill": "#FFC94D",
                             "gears": [{"controller": "button", "type": "look", "values": {"1": [0.8, 0, 0, 1]}}]},
                            {"type": "text", "name": "title", "width": 200, "height": 88, "align": "center"}]},
    "Btn_Tab": {"id": "b2", "extension": "button", "width": 140, "height": 140,
                "controllers": [{"name": "button", "pages": ["up", "down"]}],
                "children": [{"type": "graph", "name": "face", "width": 140, "height": 140, "fill": "#00000000",
                              "gears": [{"controller": "button", "type": "color", "values": {"1": "#FFC94D55"}}]}]},
    "Row": {"id": "r1", "extension": "button", "width": 700, "height": 100,
            "children": [{"type": "text", "name": "title", "width": 700, "height": 100}]},
    "Panel_Main": {"id": "p1", "width": 750, "height": 1624,
                   "controllers": [{"name": "tab", "pages": ["hero", "map"]}],
                   "transitions": [{"name": "UiInTrans", "ignoreTimeScale": true,
                                    "items": [{"time": 0, "target": "Text_Hello", "type": "alpha", "tween": true,
                                               "duration": 0.5, "ease": "linear", "from": [0], "to": [1]},
                                              {"time": 0.25, "type": "hook", "label": "half"}]}],
                   "children": [
                     {"type": "text", "name": "Text_Hello", "x": 24, "y": 24, "width": 700, "height": 60,
                      "rich": true, "text": "你好 [color=#FFC94D]勇者[/color] 你們好", "data": "1000001"},
                     {"type": "component", "name": "Btn_Enter", "src": "Btn_Ok", "x": 275, "y": 1400, "title": "Enter"},
                     {"type": "list", "name": "List_Items", "x": 25, "y": 200, "width": 700, "height": 500,
                      "defaultItem": "ui://Test/Row", "virtual": true, "selection": "single"},
                     {"type": "image", "name": "Image_Hero", "sprite": "ui://tst00001s1", "x": 10, "y": 10,
                      "gears": [{"controller": "tab", "type": "display", "pages": [0]}]},
                     {"type": "group", "name": "Group_Map", "children": [
                       {"type": "image", "name": "Image_Map", "sprite": "ui://tst00001s1",
                        "gears": [{"controller": "tab", "type": "display", "pages": [1]}]}]}]},
    "Panel_Popup": {"id": "p2", "width": 600, "height": 400,
                    "children": [{"type": "component", "name": "Btn_Close", "src": "Btn_Ok", "x": 200, "y": 300}]}
  }
})";

class Ui : public ::testing::Test {
protected:
    void SetUp() override {
        UiPackage::AddFromJson(Json::parse(Fixture));
        UiRoot::Instance().SetScreenSize(750, 1624);
        // Added but not shown: tests that send pointer input call Show first, while reading the
        // content pane works without it.
        main = &AddWindow("Panel_Main", 20, false);
    }
    void TearDown() override {
        UiRoot::Instance().Reset();
        UiPackage::RemoveAll();
        Runtime::Get().Shutdown();
    }
    // The component's name doubles as the window's name. Ownership passes to the root, and the
    // caller gets a plain reference.
    Window& AddWindow(const std::string& item, int order, bool modal) {
        auto window = std::make_unique<Window>();
        window->SetName(item);
        window->SetContentPane(UiPackage::Create("Test", item));
        window->SetSortingOrder(order);
        window->SetModal(modal);
        return UiRoot::Instance().AddWindow(std::move(window));
    }
    void Tap(Widget& widget) {
        // The rectangle is in root units and pointer events are in screen pixels, hence the
        // factor. Btn_Enter at 275, 1400 with size 200 x 88 is pressed at 375, 1444 times the
        // scale. Press and release share one point, so the tap cannot turn into a drag.
        const UiRect r = widget.RootRect();
        const float s = UiRoot::Instance().ContentScale();
        const float x = (r.X + r.Width / 2) * s, y = (r.Y + r.Height / 2) * s;
        UiRoot::Instance().HandlePointer({PointerPhase::Down, PointerButton::Primary, x, y});
        UiRoot::Instance().HandlePointer({PointerPhase::Up, PointerButton::Primary, x, y});
    }
    Container& Pane(Window& w) { return *w.ContentPane()->As<Container>(); }
    Window* main = nullptr;
};

}  // namespace

TEST_F(Ui, ATapReachesTheButtonWithAPressedLookUntilAModalBackdropCoversIt) {
    main->Show();
    auto* enter = Pane(*main).GetChildAs<Button>("Btn_Enter");
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->PlainText(), "Enter");
    int clicks = 0;
    enter->OnClick.Add([&](UiEvent&) { ++clicks; });
    const UiRect r = enter->RootRect();
    // Press and release are sent apart, instead of through Tap, so that the pressed state can be
    // seen between them. Root coordinates serve as pixels because a 750-wide screen gives a scale
    // of 1.
    UiRoot::Instance().HandlePointer({PointerPhase::Down, PointerButton::Primary, r.X + 10, r.Y + 10});
    EXPECT_TRUE(enter->Down());
    EXPECT_FLOAT_EQ(enter->GetChild("face")->Alpha(), 0.8f) << "the button controller shows its down page";
    UiRoot::Instance().HandlePointer({PointerPhase::Up, PointerButton::Primary, r.X + 10, r.Y + 10});
    EXPECT_FALSE(enter->Down());
    EXPECT_EQ(clicks, 1);

    // Order 40 against the main window's 20 puts the popup and its backdrop in front of the Enter
    // button.
    Window& popup = AddWindow("Panel_Popup", 40, true);
    popup.Show();
    EXPECT_TRUE(UiRoot::Instance().ModalShowing());
    EXPECT_FALSE(UiRoot::Instance().Reaches(*enter));
    Tap(*enter);
    EXPECT_EQ(clicks, 1) << "the backdrop takes the touch";
    auto* close = Pane(popup).GetChildAs<Button>("Btn_Close");
    close->OnClick.Add([&](UiEvent&) { popup.Hide(); });
    Tap(*close);
    EXPECT_FALSE(popup.IsShowing());
    EXPECT_FALSE(UiRoot::Instance().ModalShowing());
    Tap(*enter);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Ui, RichTextRunsAndFixedIdUrls) {
    auto* hello = Pane(*main).GetChildAs<Label>("Text_Hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->PlainText(), "你好 勇者 你們好");
    auto runs = hello->Runs();
    // The colour tag splits the text in three: the part before it, the tinted word and the part
    // after it.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].Text, "勇者");
    EXPECT_EQ(runs[1].Tint, Color::Hex(0xFFC94D));
    EXPECT_EQ(hello->Data(), "1000001");
    EXPECT_EQ(UiPackage::NormalizeUrl("ui://tst00001b1"), "ui://Test/Btn_Ok");
    auto* hero = Pane(*main).GetChildAs<Picture>("Image_Hero");
    // The fixture wrote the short id form; the picture reports the name form. It was given no
    // width or height there.
    EXPECT_EQ(hero->Url(), "ui://Test/dot");
    EXPECT_EQ(hero->Size(), Vec2(32, 32)) << "a picture takes its sprite's size";
    EXPECT_EQ(Label::StripMarkup("[size=40]9[/size]"), "9");
}

TEST_F(Ui, VirtualListsReuseItemsAndPickThem) {
    auto* list = Pane(*main).GetChildAs<ListView>("List_Items");
    ASSERT_NE(list, nullptr);
    main->Show();
    // Set before the item count so that the rows built by SetNumItems get their titles. Row
    // widgets are reused for other indices, so the renderer must set whatever depends on the
    // index.
    list->ItemRenderer = [](int index, Widget& item) {
        item.As<Button>()->SetTitle("Row " + std::to_string(index));
    };
    list->SetNumItems(1000);
    // Rows are 100 high and the view is 500, so five fill it and two more are allowed.
    EXPECT_LE(list->ChildCount(), 7u) << "only the rows in view exist";
    int picked = -1;
    list->OnClickItem.Add([&](Widget& item, UiEvent&) { picked = list->IndexOf(item); });
    Tap(*list->ItemAt(2));
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(list->SelectedIndex(), 2);
    // Row 500 gets a widget with a freshly rendered title and row 2 loses its own. ItemAt answers
    // null for an index without a widget.
    list->ScrollToView(500);
    ASSERT_NE(list->ItemAt(500), nullptr);
    EXPECT_EQ(list->ItemAt(500)->PlainText(), "Row 500");
    EXPECT_EQ(list->ItemAt(2), nullptr);
    // A drag scrolls and is no click.
    const UiRect r = list->RootRect();
    // The list now stands far from both ends, so the whole drag from 300 to 200 can count. Moving
    // the pointer up raises the scroll position by those 100 units.
    const float before = list->ScrollPosition();
    picked = -1;
    UiRoot::Instance().HandlePointer({PointerPhase::Down, PointerButton::Primary, r.X + 50, r.Y + 300});
    UiRoot::Instance().HandlePointer({PointerPhase::Move, PointerButton::Primary, r.X + 50, r.Y + 200});
    UiRoot::Instance().HandlePointer({PointerPhase::Up, PointerButton::Primary, r.X + 50, r.Y + 200});
    EXPECT_NEAR(list->ScrollPosition(), before + 100, 1e-3);
    EXPECT_EQ(picked, -1);
}

TEST_F(Ui, ControllersDriveGearsAndTransitionsPlayBothWays) {
    Container& pane = Pane(*main);
    Controller* tab = pane.GetController("tab");
    ASSERT_NE(tab, nullptr);
    Widget* hero = pane.GetChild("Image_Hero");
    EXPECT_TRUE(hero->Visible());
    Widget* map = pane.FindDeep("Image_Map");  // inside a group: the window's controllers still drive it
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->Visible());
    int changes = 0;
    tab->OnChanged.Add([&](Controller&) { ++changes; });
    tab->SetSelectedPage("map");
    EXPECT_FALSE(hero->Visible());
    EXPECT_TRUE(map->Visible());
    // One page change notifies once, although two gears react to it.
    EXPECT_EQ(changes, 1);
    tab->SetSelectedIndex(7);  // no such page: ignored
    EXPECT_EQ(tab->SelectedIndex(), 1);

    Transition* in = pane.GetTransition("UiInTrans");
    ASSERT_NE(in, nullptr);
    Widget* hello = pane.GetChild("Text_Hello");
    bool done = false;
    int halves = 0;
    in->SetHook("half", [&] { ++halves; });
    in->Play(1, 0, [&] { done = true; });
    // Play applies the fade's starting value at once, before the first tick.
    EXPECT_FLOAT_EQ(hello->Alpha(), 0);
    Time::SetTimeScale(0);  // the game is paused; this transition ignores it
    for (int i = 0; i < 8; ++i)
        pane.Tick(1.0f / 30);
    // Eight ticks of 1/30 s are 0.267 s of a 0.5 s linear fade, and 0.267 / 0.5 is 8/15, about
    // 0.533. If the time scale applied, the alpha would still be 0.
    EXPECT_NEAR(hello->Alpha(), 8.0 / 15, 1e-3);
    for (int i = 0; i < 8; ++i)
        pane.Tick(1.0f / 30);
    // Sixteen ticks make 0.533 s, past the 0.5 s end, so the fade has finished and the alpha rests
    // at 1 without overshooting.
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(hello->Alpha(), 1);
    in->PlayReverse();
    for (int i = 0; i < 16; ++i)
        pane.Tick(1.0f / 30);
    EXPECT_FLOAT_EQ(hello->Alpha(), 0);
    // The scale is static state that outlives the test body, so it is put back.
    Time::SetTimeScale(1);
}

TEST_F(Ui, AColourGearKeepsTheAlphaOfEachPage) {
    auto tab = UiPackage::Create("Test", "Btn_Tab");
    ASSERT_NE(tab, nullptr);
    auto* container = tab->As<Container>();
    auto* face = container->GetChildAs<Graph>("face");
    ASSERT_NE(face, nullptr);
    Controller* button = container->GetController("button");
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(face->FillColor().A, 0) << "an invisible face stays invisible";
    button->SetSelectedIndex(1);
    // The last two digits of #FFC94D55 are the alpha: 0x55 is 85, and 85 / 255 is about 0.333.
    EXPECT_NEAR(face->FillColor().A, 0x55 / 255.0f, 1e-4);
    EXPECT_NEAR(face->FillColor().R, 1, 1e-4);
    // The gear has no value for page 0, so leaving page 1 has to bring back the fill from the
    // fixture.
    button->SetSelectedIndex(0);
    EXPECT_FLOAT_EQ(face->FillColor().A, 0) << "back to the authored colour, alpha and all";
}

TEST_F(Ui, DragsStayInTheirBoundsAndRightClicksAreTheirOwn) {
    main->Show();
    auto* enter = Pane(*main).GetChildAs<Button>("Btn_Enter");
    enter->SetDraggable(true);
    // The bounds cover x 0 to 750 and y 1000 to 1600. The button starts at x 275, so a drag of
    // -900 would put it at -625 without them.
    enter->SetDragBounds({0, 1000, 750, 600});
    int clicks = 0, rights = 0;
    enter->OnClick.Add([&](UiEvent&) { ++clicks; });
    enter->OnRightClick.Add([&](UiEvent&) { ++rights; });
    const UiRect r = enter->RootRect();
    UiRoot::Instance().HandlePointer({PointerPhase::Down, PointerButton::Primary, r.X + 5, r.Y + 5});
    UiRoot::Instance().HandlePointer({PointerPhase::Move, PointerButton::Primary, r.X + 5 - 900, r.Y + 5});
    UiRoot::Instance().HandlePointer({PointerPhase::Up, PointerButton::Primary, r.X + 5 - 900, r.Y + 5});
    EXPECT_FLOAT_EQ(enter->X(), 0) << "held at the left edge of its bounds";
    EXPECT_EQ(clicks, 0);
    // Read again because the drag moved the button: it now spans x 0 to 200, and the old press
    // point at x 280 would miss it.
    const UiRect moved = enter->RootRect();
    UiRoot::Instance().HandlePointer(
        {PointerPhase::Down, PointerButton::Secondary, moved.X + 5, moved.Y + 5});
    UiRoot::Instance().HandlePointer({PointerPhase::Up, PointerButton::Secondary, moved.X + 5, moved.Y + 5});
    EXPECT_EQ(rights, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Ui, PoolsReuseComponentsAndTheCheckNamesBadPackages) {
    auto made = UiPool::Get("ui://Test/Row");
    ASSERT_NE(made, nullptr);
    // Kept for the identity check below, since made is null after the move into the pool.
    Widget* raw = made.get();
    UiPool::Return(std::move(made));
    EXPECT_EQ(UiPool::Parked("ui://Test/Row"), 1u);
    // Asking by id finds the component that was returned by name, so both url forms lead to one
    // pool entry.
    EXPECT_EQ(UiPool::Get("ui://tst00001r1").get(), raw);
    EXPECT_EQ(UiPackage::CreateFromUrl("ui://Test/Nope"), nullptr);

    EXPECT_TRUE(UiPackage::Check(Json::parse(Fixture)).empty());
    Json bad = Json::parse(Fixture);
    // Four different mistakes: a child type, a source component, a key and a follow value that the
    // package format does not know. Check gathers them all instead of stopping at the first, and
    // lists them in document order.
    bad["components"]["Panel_Main"]["children"][0]["type"] = "slider";
    bad["components"]["Panel_Main"]["children"][1]["src"] = "Btn_Missing";
    bad["components"]["Panel_Popup"]["children"][0]["colour"] = "#FFFFFF";
    bad["components"]["Panel_Popup"]["children"][0]["follow"] = "top";
    auto issues = UiPackage::Check(bad);
    ASSERT_EQ(issues.size(), 4u);
    EXPECT_EQ(issues[0].Key, "components.Panel_Main.children[0].type");
    EXPECT_EQ(issues[1].Key, "components.Panel_Main.children[1].src");
    EXPECT_EQ(issues[2].Key, "components.Panel_Popup.children[0].colour");
    EXPECT_EQ(issues[3].Key, "components.Panel_Popup.children[0].follow");
}

// A window authored 1624 high, shown 1334 high: each child follows the height by its rule, and a component
// that grows passes the change on to its own children.
TEST_F(Ui, EachChildFollowsTheWindowsHeightByItsRule) {
    UiPackage::AddFromJson(Json::parse(R"({
      "name": "Follow", "id": "flw00001",
      "components": {
        "Com_Box": {"id": "c1", "width": 700, "height": 300, "children": [
          {"type": "graph", "name": "Fill", "width": 700, "height": 300, "follow": "stretch"}]},
        "Panel_Tall": {"id": "p1", "width": 750, "height": 1624, "children": [
          {"type": "graph", "name": "Top", "y": 100, "width": 10, "height": 100},
          {"type": "graph", "name": "Foot", "y": 1500, "width": 10, "height": 100, "follow": "bottom"},
          {"type": "graph", "name": "Centre", "y": 700, "width": 10, "height": 100, "follow": "middle"},
          {"type": "graph", "name": "Back", "width": 750, "height": 1624, "follow": "stretch"},
          {"type": "component", "name": "Lower", "src": "Com_Box", "y": 1000, "height": 600, "follow": "lower"}]}}})"));
    auto made = UiPackage::Create("Follow", "Panel_Tall");
    ASSERT_NE(made, nullptr);
    auto& pane = *made->As<Container>();
    // The child's own height of 600 replaces the 300 of Com_Box.
    ASSERT_FLOAT_EQ(pane.GetChild("Lower")->Height(), 600);
    EXPECT_FLOAT_EQ(pane.FindDeep("Fill")->Height(), 600) << "the authored size already passed on";
    pane.SetSize(750, 1334);
    struct Expected {
        const char* Name;
        float Y, Height;
    };
    // The height drops by 290. Foot moves by all of it, 1500 to 1210, and Centre by half, 700 to
    // 555. Back loses 290 of its height. Lower splits the change: 145 off its position, 1000 to
    // 855, and 145 off its height, 600 to 455. Top stays, having no rule.
    for (const Expected& e : {Expected{"Top", 100, 100}, Expected{"Foot", 1210, 100},
                              Expected{"Centre", 555, 100}, Expected{"Back", 0, 1334},
                              Expected{"Lower", 855, 455}}) {
        // Names the child in a failure message, since the loop shares its two checks among all of
        // them.
        SCOPED_TRACE(e.Name);
        EXPECT_FLOAT_EQ(pane.GetChild(e.Name)->Y(), e.Y);
        EXPECT_FLOAT_EQ(pane.GetChild(e.Name)->Height(), e.Height);
    }
    // Fill sits inside Lower and stretches with it, so it ends at Lower's new height, not the
    // window's.
    EXPECT_FLOAT_EQ(pane.FindDeep("Fill")->Height(), 455);
}
