/*
 * Drives the process-wide Runtime through whole frames and checks object lifetime, callback order,
 * fixed stepping, error handling, transforms and scene loading. A Journal component appends its
 * callbacks to a vector the test owns, so an expected order is compared as a plain list of
 * strings. The tests share one Runtime, the time scale and the log hooks, so a test puts back what
 * it changed and ends with Shutdown().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Thirty of these make one second, which the step counts below rely on.
constexpr double Frame = 1.0 / 30.0;

/// Writes each callback it gets into a shared journal.
class Journal final : public Component {
public:
    // The vector is borrowed: it must outlive the component, because any later callback writes
    // through it. The tests therefore call Shutdown() while the vector is still in scope.
    explicit Journal(std::vector<std::string>* lines, std::string name = "j")
        : _lines(lines), _name(std::move(name)) {}
    // Counted rather than noted: a 1/30 s frame can hold one or two 0.02 s steps, and lines for
    // them would upset the exact lists the tests compare.
    int Fixed = 0;
    // Makes Update throw before it notes anything, so a throwing journal leaves no Update line.
    bool ThrowInUpdate = false;

private:
    void Note(const char* what) { _lines->push_back(_name + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { ++Fixed; }
    void Update() override {
        if (ThrowInUpdate) throw std::runtime_error("boom");
        Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::vector<std::string>* _lines;
    std::string _name;
};

}  // namespace

TEST(Objects, HandleDiesWithItsObjectAndThrowsWhenUsed) {
    Runtime& runtime = Runtime::Get();
    GameObject& object = runtime.CreateObject("Doomed");
    GameObject& child = runtime.CreateObject("Child", &object.GetTransform());
    Handle<GameObject> handle(object);
    Handle<Transform> childTransform(child.GetTransform());
    ASSERT_TRUE(handle);
    // Only marks the object; handles to it stay true until the frame that follows has ended.
    GameObject::Destroy(object);
    EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
    runtime.Frame(Frame);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childTransform) << "children go with their parent";
    // A dead handle can be asked in two ways: Get() answers null, while -> throws instead of
    // handing out a null pointer.
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_THROW((void)handle->Name(), DeadHandleError);
    // The slot is reused by a new object; the old handle must still test false.
    GameObject& next = runtime.CreateObject("Next");
    EXPECT_FALSE(handle);
    EXPECT_TRUE(Handle<GameObject>(next));
    runtime.Shutdown();
}

TEST(Objects, LifecycleFollowsTheFrameOrder) {
    Runtime& runtime = Runtime::Get();
    std::vector<std::string> lines;
    GameObject& object = runtime.CreateObject("A");
    object.AddComponent<Journal>(&lines, "a");
    GameObject& sleeper = runtime.CreateObject("B");
    // Deactivated before the component is added, so its Awake is held back too: the first list has
    // no "b" line at all.
    sleeper.SetActive(false);
    sleeper.AddComponent<Journal>(&lines, "b");
    EXPECT_EQ(lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // Start comes once, ahead of the first Update and in the same frame.
    runtime.Frame(Frame);
    EXPECT_EQ(lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
    lines.clear();
    sleeper.SetActive(true);
    object.SetActive(false);
    // No frame runs between the two SetActive calls and this check, so the callbacks run inside
    // SetActive, in the order of the calls. The late Awake comes just before the first OnEnable.
    EXPECT_EQ(lines, (std::vector<std::string>{"b.Awake", "b.OnEnable", "a.OnDisable"}));
    lines.clear();
    // The sleeper is awake and enabled but has never started. Being doomed, it gets neither Start
    // nor Update in this frame, only the two closing callbacks; "a" is inactive and adds nothing.
    GameObject::Destroy(sleeper);
    runtime.Frame(Frame);
    EXPECT_EQ(lines, (std::vector<std::string>{"b.OnDisable", "b.OnDestroy"}))
        << "a doomed object gets no more updates";
    runtime.Shutdown();
}

TEST(Objects, FixedStepsFollowScaledTime) {
    Runtime& runtime = Runtime::Get();
    std::vector<std::string> lines;
    Journal& journal = runtime.CreateObject("F").AddComponent<Journal>(&lines);
    for (int i = 0; i < 30; ++i)
        runtime.Frame(Frame);
    EXPECT_EQ(journal.Fixed, 50);  // one second of 0.02 s steps
    Time::SetTimeScale(0);
    for (int i = 0; i < 30; ++i)
        runtime.Frame(Frame);
    EXPECT_EQ(journal.Fixed, 50) << "time scale 0 runs no fixed step";
    Time::SetTimeScale(2);
    // The scaled delta is 1/3 x 2 = 2/3 s, and 0.6667 / 0.02 gives 33 whole steps. The check
    // allows one step either way for time left over from earlier frames.
    runtime.Frame(5.0);  // a stall counts as a third of a second, twice as fast
    EXPECT_NEAR(Time::DeltaTime(), 2.0 / 3.0, 1e-6);
    EXPECT_NEAR(journal.Fixed, 50 + 33, 1);
    // The scale is static state, so it is set back by hand before the next test can see it.
    Time::SetTimeScale(1);
    runtime.Shutdown();
}

TEST(Objects, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    Runtime& runtime = Runtime::Get();
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    Log::SetEcho(false);
    Log::SetListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    // AddComponent returns the component itself, so the flag is set after Awake but before the
    // first Update.
    runtime.CreateObject("Bad").AddComponent<Journal>(&lines, "bad").ThrowInUpdate = true;
    runtime.CreateObject("Good").AddComponent<Journal>(&lines, "good");
    runtime.Frame(Frame);
    // The hooks go back before the ASSERT, which leaves the test at once on failure. A listener
    // left in place would hold a reference to the dead errors vector.
    Log::SetListener({});
    Log::SetEcho(true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "good.Update"), lines.end());
    runtime.Shutdown();
}

TEST(Objects, TransformsComposeAndReparentKeepingTheWorldPose) {
    Runtime& runtime = Runtime::Get();
    Transform& parent = runtime.CreateObject("P").GetTransform();
    Transform& child = runtime.CreateObject("C").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    // The parent is at (10, 0, 0) with its forward along +x, so this world point lies at (-5, 0,
    // 0) in the parent's space. Reparenting has to store that offset to keep the child where it
    // is.
    child.SetPosition({10, 0, 5});
    const uint64_t before = child.Version();
    child.SetParent(&parent);
    EXPECT_NEAR(glm::distance(child.Position(), Vec3(10, 0, 5)), 0, 1e-4);
    parent.SetPosition({0, 0, 0});
    EXPECT_GT(child.Version(), before) << "moving a parent moves its children";
    // The stored offset (-5, 0, 0), turned by 90 degrees, is (0, 0, 5), now measured from the
    // origin.
    EXPECT_NEAR(glm::distance(child.Position(), Vec3(0, 0, 5)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(parent.TransformPoint({0, 0, 1}), Vec3(1, 0, 0)), 0, 1e-4);
    child.Owner().SetName("Hand");
    EXPECT_EQ(parent.Find("Hand"), &child);
    EXPECT_EQ(runtime.Find("P/Hand"), &child.Owner());
    parent.SetParent(&child);  // a loop is refused
    // The refused call leaves the tree as it was: the parent is still a root.
    EXPECT_EQ(parent.Parent(), nullptr);

    // A pose set in one go lands where rotation then position would, and an unchanged pose is no change.
    const Quat turn = FromEuler({0, 45, 0});
    // These are world values, though the child still sits under the turned parent: world (3, 1, 2)
    // is local (-2, 1, 3).
    child.SetPositionAndRotation({3, 1, 2}, turn);
    EXPECT_NEAR(glm::distance(child.Position(), Vec3(3, 1, 2)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(child.Forward(), turn * engine::Forward), 0, 1e-4);
    const uint64_t placed = child.Version();
    child.SetPositionAndRotation({3, 1, 2}, turn);
    EXPECT_EQ(child.Version(), placed);
    runtime.Shutdown();
}

TEST(Objects, SceneLoadsKeepSurvivorsAndRunTheLoadedActionBeforeStart) {
    Runtime& runtime = Runtime::Get();
    std::vector<std::string> lines;
    // The source fills the new scene and returns true, or returns false for a name it does not
    // know. It captures the journal's vector by reference, so it is taken out again at the end of
    // the test.
    runtime.SetSceneSource([&](const std::string& name, Scene& into) {
        if (name != "Idle") return false;
        into.CreateObject("Diorama").AddComponent<Journal>(&lines, "diorama");
        return true;
    });
    GameObject& keeper = runtime.CreateObject("Controller");
    runtime.DontDestroyOnLoad(keeper);
    Handle<GameObject> old(runtime.CreateObject("Old"));
    // Only asks for the load: Done stays false and the old scene stays until the next frame
    // carries it out.
    auto load = runtime.LoadSceneAsync("Idle", [&] { lines.push_back("loaded"); });
    auto second = runtime.LoadSceneAsync("Other");
    EXPECT_EQ(second, load) << "a load asked for while one runs is ignored";
    EXPECT_FALSE(load->Done);
    runtime.Frame(Frame);
    EXPECT_TRUE(load->Done);
    EXPECT_FALSE(old);
    EXPECT_TRUE(Handle<GameObject>(keeper));
    EXPECT_EQ(runtime.ActiveScene().Name(), "Idle");
    // Guards the four-element range below. Only the first four lines are compared, which leaves
    // open whether an Update follows Start in the same frame.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(lines.begin(), lines.begin() + 4)),
              (std::vector<std::string>{"diorama.Awake", "diorama.OnEnable", "loaded", "diorama.Start"}));
    runtime.SetSceneSource({});
    runtime.Shutdown();
}
