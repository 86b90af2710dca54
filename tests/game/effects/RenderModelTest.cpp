// The windows' model preview on the real engine: where it places the model, the glow it switches, the
// wrapper it leaves in the window, and what putting it away forgets.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Root.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/Widgets.h"
#include "game/effects/RenderModelToTex.h"
#include "game/effects/SE_Bloom.h"
#include "tests/game/CookedGameFixture.h"

namespace {

using game::RenderModelToTex;

// Holds a preview, a model and a pane with one holder graph. The pane is never put in a window:
// the tests read the preview's work from the pane's children and from the model.
class RenderModel : public gametest::CookedGameFixture {
protected:
    void SetUp() override {
        CookedGameFixture::SetUp();
        App().SetDrawing(true);
        game::SE_Bloom::AddToStageCameras();
        // Gives the stage camera time to be made and its bloom to be published in ScreenEffects,
        // which the glow checks read.
        Frames(2);
        auto& root = engine::Runtime::Get().CreateObject("RenderModel");
        Preview = &root.AddComponent<RenderModelToTex>();
        // A handle rather than a pointer, so a test can ask whether the model still exists after
        // the preview is put away.
        Model = engine::Handle<engine::GameObject>(&engine::Runtime::Get().CreateObject("Hero"));
        Pane = std::make_unique<engine::Container>();
        auto graph = std::make_unique<engine::Graph>();
        graph->SetName("Graph_Hero");
        // With the size and the central pivot below, the centre is at 100 + 400/2 and 200 + 600/2,
        // so the wrapper is expected at (300, 500).
        graph->SetPosition(100, 200);
        graph->SetSize(400, 600);
        graph->SetPivot(0.5f, 0.5f);
        // Borrowed: the pane owns the graph, and this pointer is dead once the pane is reset.
        Holder = Pane->AddChild(std::move(graph)).As<engine::Graph>();
    }
    void TearDown() override {
        // The pane goes first, with any wrapper in it, while the UI root and the engine are still
        // up.
        Pane.reset();
        engine::UiRoot::Instance().Reset();
        CookedGameFixture::TearDown();
    }
    // Looks at the pane's direct children only, so it expects the wrapper beside the holder, not
    // inside it.
    int Wrappers() const {
        int count = 0;
        for (size_t i = 0; i < Pane->ChildCount(); ++i)
            count += Pane->ChildAt(i).As<engine::Wrapper3D>() != nullptr ? 1 : 0;
        return count;
    }
    // Also false when no bloom exists, so a check that the glow is off proves something only after
    // one that saw it on.
    bool Glowing() const { return game::ScreenEffects.Get() != nullptr && game::ScreenEffects->IsActity(); }

    RenderModelToTex* Preview = nullptr;
    engine::Handle<engine::GameObject> Model;
    std::unique_ptr<engine::Container> Pane;
    engine::Graph* Holder = nullptr;
};

TEST_F(RenderModel, ShowPlacesTheModelAtTheHolderAndGlows) {
    ASSERT_NE(game::ScreenEffects.Get(), nullptr);
    // Starts hidden so that the check below proves Show switches the model on.
    Model->SetActive(false);
    Preview->Show(*Holder, Model);
    EXPECT_TRUE(Glowing());
    EXPECT_TRUE(Model->ActiveSelf());
    const auto& transform = Model->GetTransform();
    EXPECT_EQ(transform.LocalPosition(), RenderModelToTex::ModelPosition);
    EXPECT_EQ(transform.LocalScale(), engine::Vec3(130, 130, 130));
    ASSERT_EQ(Wrappers(), 1);
    const engine::Wrapper3D& wrapper = *Preview->Wrapper();
    EXPECT_EQ(wrapper.Target().Get(), Model.Get());
    EXPECT_EQ(wrapper.Position(), engine::Vec2(300, 500)) << "the holder's centre, its pivot";
    EXPECT_EQ(Model->Layer(), engine::Camera::UiLayer);

    // Hidden and shown again: the glow is back and the model placed the same way.
    Preview->Hide();
    EXPECT_FALSE(Glowing());
    // Moved away by hand, so the second Show has to place it again and cannot pass on the first
    // one's result.
    Model->GetTransform().SetLocalPosition({5, 5, 5});
    Preview->Show(*Holder, Model);
    EXPECT_TRUE(Glowing());
    EXPECT_EQ(Model->GetTransform().LocalPosition(), RenderModelToTex::ModelPosition);
}

TEST_F(RenderModel, EachShowLeavesOneWrapperAndTheModelUntouched) {
    // Three times with no Hide between: each Show has to clear the wrapper before it, and doing so
    // must not destroy or hide the model that wrapper held.
    Preview->Show(*Holder, Model);
    Preview->Show(*Holder, Model);
    Preview->Show(*Holder, Model);
    EXPECT_EQ(Wrappers(), 1) << "an older wrapper left behind would draw the model twice";
    ASSERT_TRUE(Model);
    EXPECT_TRUE(Model->ActiveSelf());
    EXPECT_FALSE(Model->Destroying());
    EXPECT_EQ(Preview->Wrapper()->Target().Get(), Model.Get());
}

TEST_F(RenderModel, ModelChangeBringsNewPartsIntoTheWindow) {
    Preview->Show(*Holder, Model);
    auto& part = engine::Runtime::Get().CreateObject("NewHelmet");
    // Parenting alone leaves the part on its own layer, which is why ModelChange has to be called
    // after a change of parts.
    part.GetTransform().SetParent(&Model->GetTransform(), false);
    EXPECT_NE(part.Layer(), engine::Camera::UiLayer);
    Preview->ModelChange();
    EXPECT_EQ(part.Layer(), engine::Camera::UiLayer);
}

TEST_F(RenderModel, PuttingItAwayForgetsTheModelAndDims) {
    Preview->Show(*Holder, Model);
    // Switches off the preview's object instead of calling Hide: this has to stop the glow and
    // also drop the preview's hold on the model.
    Preview->Owner().SetActive(false);
    EXPECT_FALSE(Glowing());
    EXPECT_FALSE(Preview->Model());
    EXPECT_TRUE(Model) << "the model is not the preview's to destroy";
}

}  // namespace
