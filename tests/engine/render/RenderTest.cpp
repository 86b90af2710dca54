/*
 * Draws small scenes through the engine's draw queue into an off-screen window and checks the
 * pixels that come out, along with the queue's counts of draws, triangles and culled items. A
 * typical test builds meshes and materials, adds them to a queue, executes it with a view, reads
 * the window back and looks up the pixel where a known world point lands. Materials, property
 * blocks and global values feed the same shaders, so several tests check which of them wins. The
 * last test needs no window: it checks frustum culling and line geometry on numbers alone.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DrawQueue.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/LineBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

const Color Panel = Color::Hex(0x1E2438);
const Color Clay = Color::Hex(0xD9A441);

class Render : public test::RenderFixture {
protected:
    // A camera at `eye` looking at the origin, as the game's diorama camera does.
    RenderView Camera(const Vec3& eye) const {
        RenderView view;
        view.View = glm::lookAtLH(eye, Vec3{0}, Up);
        view.Projection = Perspective(40, float(Host->Width()) / Host->Height(), 0.3f, 100);
        view.ScreenWidth = Host->Width();
        view.ScreenHeight = Host->Height();
        view.ClearColor = Panel;
        return view;
    }
    // A camera looking down +z at the xy plane, one unit a pixel... of a 2 x 2 square.
    RenderView Flat() const {
        RenderView view;
        view.View = glm::lookAtLH(Vec3{0, 0, -5}, Vec3{0}, Up);
        view.Projection = Orthographic(1, 1, 0.1f, 10);
        view.ScreenWidth = Host->Width();
        view.ScreenHeight = Host->Height();
        view.ClearColor = Panel;
        return view;
    }
    // Takes the world point through the view to a window pixel. The y axis is turned over because
    // Pixel counts rows from the top: in the flat view, (-0.5, 0.5, 0) lands on pixel (64, 64).
    // The view must be the one that was drawn, and the point has to be inside it.
    std::array<int, 4> PixelAt(const RenderView& view, const Vec3& world) const {
        Vec4 clip = view.Projection * view.View * Vec4(world, 1);
        float x = (clip.x / clip.w * 0.5f + 0.5f) * Host->Width();
        float y = (1 - (clip.y / clip.w * 0.5f + 0.5f)) * Host->Height();
        return Pixel(static_cast<int>(x), static_cast<int>(y));
    }
    std::shared_ptr<Material> Unlit(const Color& color) {
        auto material = std::make_shared<Material>(*Shaders, "Unlit");
        material->SetColor("_Color", color);
        return material;
    }
    static std::array<int, 4> Bytes(const Color& c) {
        // Adding 0.5 rounds to the nearest byte, so a channel of 0.5 becomes 128.
        return {int(c.R * 255 + 0.5f), int(c.G * 255 + 0.5f), int(c.B * 255 + 0.5f), int(c.A * 255 + 0.5f)};
    }
    // Alpha is left out, so the sum runs from 0 to 765.
    static int Brightness(const std::array<int, 4>& p) { return p[0] + p[1] + p[2]; }
    /// A shader that fills its mesh with one colour expression, after the given directives.
    static std::shared_ptr<Shader> FlatShader(const std::string& name, const std::string& directives,
                                              const std::string& colour) {
        // The raw text opens with a line break, so the directives end on a line of their own
        // without having to supply one. The colour is pasted in as a GLSL expression and may use
        // names that the directives declare.
        return Shader::FromSource(name, directives + R"(
precision highp float;
@vertex
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
@fragment
out vec4 oColor;
void main() { oColor = )" + colour + "; }\n");
    }
};

// From this camera the +x, +y and -z faces of the cube are in sight, and one point on each is
// sampled. The checks compare faces with each other instead of exact colours, so the toon shading
// can be tuned without breaking them.
TEST_F(Render, ToonCubeIsLitWhereTheCameraLooksAndShadedAway) {
    auto cube = std::make_shared<GpuMesh>(test::Box(Vec3{1.6f}, Clay));
    auto toon = std::make_shared<Material>(*Shaders, "Toon");
    RenderView view = Camera({2.5f, 3.5f, -3.5f});
    DrawQueue queue;
    queue.Add(cube, 0, toon);
    queue.Execute(view);
    ReadBack();

    std::array<int, 4> top = PixelAt(view, {0, 0.8f, 0});      // faces the light
    std::array<int, 4> side = PixelAt(view, {0.8f, 0, 0.1f});  // faces away from it
    std::array<int, 4> front = PixelAt(view, {0, 0, -0.8f});
    EXPECT_TRUE(test::Near(Pixel(0, 0), Bytes(Panel))) << "corner shows the clear colour";
    std::array<int, 4> centre = Pixel(128, 128);
    EXPECT_FALSE(test::Near(centre, Bytes(Panel), 20));
    EXPECT_GT(centre[0], centre[2]) << "the cube's warm clay colour, not grey";
    EXPECT_GT(Brightness(top), Brightness(side) + 60) << "lit face clearly brighter than shadowed";
    EXPECT_GT(Brightness(front), Brightness(side));
    EXPECT_EQ(queue.Stats().Draws, 1);
    // Six faces of two triangles.
    EXPECT_EQ(queue.Stats().Triangles, 12);

    // Lit a vertex at a time, the flat faces of a box look the same.
    auto vertexLit = std::make_shared<Material>(*Shaders, "Toon");
    // The vertices of a box face share one normal, so lighting worked out at the corners and
    // interpolated should match lighting per pixel. The tolerance of 12 allows for small
    // differences between the two paths.
    vertexLit->SetKeyword("VERTEXLIT", true);
    DrawQueue again;
    again.Add(cube, 0, vertexLit);
    again.Execute(view);
    ReadBack();
    EXPECT_TRUE(test::Near(PixelAt(view, {0, 0.8f, 0}), top, 12));
    EXPECT_TRUE(test::Near(PixelAt(view, {0.8f, 0, 0.1f}), side, 12));
    EXPECT_TRUE(test::Near(PixelAt(view, {0, 0, -0.8f}), front, 12));
}

TEST_F(Render, SkinnedToonFollowsItsBones) {
    MeshData mesh = test::Box(Vec3{0.5f}, Clay);
    // Binds all vertices to bone 0 with full weight, so the cube follows that one matrix rigidly.
    mesh.BoneIndices.assign(mesh.Positions.size(), {0, 0, 0, 0});
    mesh.BoneWeights.assign(mesh.Positions.size(), {1, 0, 0, 0});
    auto cube = std::make_shared<GpuMesh>(mesh);
    auto toon = std::make_shared<Material>(*Shaders, "Toon");
    toon->EnableKeyword("SKINNED");
    RenderView view = Flat();
    // The cube is 0.5 wide, so the bone moves it to x from 0.35 to 0.85. The origin must then show
    // the background, which it would not if the bones were ignored.
    auto bones = std::make_shared<std::vector<Mat4>>(1, glm::translate(Mat4{1}, Vec3{0.6f, 0, 0}));
    DrawQueue queue;
    DrawItem item;
    item.Mesh = cube;
    item.Material = toon;
    item.Bones = bones;
    queue.Add(item);
    queue.Execute(view);
    ReadBack();
    EXPECT_TRUE(test::Near(PixelAt(view, {0, 0, 0}), Bytes(Panel)));
    EXPECT_FALSE(test::Near(PixelAt(view, {0.6f, 0, 0}), Bytes(Panel), 20));
}

// Three quads share one red material, and the second also carries a block that makes it green.
// Plain quads are added both before and after it, so a colour that stays set past its own draw
// would show, and the material itself must still read red at the end.
TEST_F(Render, PropertyBlockOverridesTheColourOfOneDrawOnly) {
    auto quad = std::make_shared<GpuMesh>(test::Quad(0.8f, 0.8f));
    auto red = Unlit({1, 0, 0, 1});
    auto green = std::make_shared<PropertyBlock>();
    green->SetColor("_Color", {0, 1, 0, 1});
    RenderView view = Flat();
    DrawQueue queue;
    queue.Add(quad, 0, red, glm::translate(Mat4{1}, Vec3{-0.5f, 0.5f, 0}));
    queue.Add(quad, 0, red, glm::translate(Mat4{1}, Vec3{0.5f, 0.5f, 0}), green);
    queue.Add(quad, 0, red, glm::translate(Mat4{1}, Vec3{0, -0.5f, 0}));
    queue.Execute(view);
    ReadBack();
    EXPECT_TRUE(test::Near(PixelAt(view, {-0.5f, 0.5f, 0}), {255, 0, 0, 255}));
    EXPECT_TRUE(test::Near(PixelAt(view, {0.5f, 0.5f, 0}), {0, 255, 0, 255}));
    EXPECT_TRUE(test::Near(PixelAt(view, {0, -0.5f, 0}), {255, 0, 0, 255})) << "the block leaked";
    EXPECT_EQ(red->GetColor("_Color"), (Color{1, 0, 0, 1}));
}

// Covers the order of precedence: a value set on the material wins over a global one, and a global
// one fills in what the material leaves unset. The textured material carries a black texture but
// not the keyword, so it first draws in plain global blue.
TEST_F(Render, GlobalValuesReachMaterialsThatDoNotSetThemAndKeywordsPickVariants) {
    auto quad = std::make_shared<GpuMesh>(test::Quad(0.8f, 0.8f));
    auto own = Unlit({1, 0, 0, 1});
    auto plain = std::make_shared<Material>(*Shaders, "Unlit");
    auto textured = std::make_shared<Material>(*Shaders, "Unlit");
    textured->SetTexture("_MainTex", Texture::Black());
    PropertySet globals;
    globals.SetColor("_Color", {0, 0, 1, 1});
    RenderView view = Flat();
    DrawQueue queue;
    queue.Add(quad, 0, own, glm::translate(Mat4{1}, Vec3{-0.5f, 0.5f, 0}));
    queue.Add(quad, 0, plain, glm::translate(Mat4{1}, Vec3{0.5f, 0.5f, 0}));
    queue.Add(quad, 0, textured, glm::translate(Mat4{1}, Vec3{0, -0.5f, 0}));

    queue.Execute(view, &globals);
    ReadBack();
    EXPECT_TRUE(test::Near(PixelAt(view, {-0.5f, 0.5f, 0}), {255, 0, 0, 255})) << "material beats global";
    EXPECT_TRUE(test::Near(PixelAt(view, {0.5f, 0.5f, 0}), {0, 0, 255, 255})) << "global reaches material";
    EXPECT_TRUE(test::Near(PixelAt(view, {0, -0.5f, 0}), {0, 0, 255, 255})) << "TEXTURED is off";

    // With the keyword on, the black texture turns the third quad black, while the material
    // without a texture samples white and keeps its blue.
    globals.EnableKeyword("TEXTURED");  // a global keyword switches the variant of every material
    queue.Execute(view, &globals);
    ReadBack();
    EXPECT_TRUE(test::Near(PixelAt(view, {0, -0.5f, 0}), {0, 0, 0, 255})) << "TEXTURED samples black";
    EXPECT_TRUE(test::Near(PixelAt(view, {0.5f, 0.5f, 0}), {0, 0, 255, 255})) << "unset texture is white";
    // One with TEXTURED and one without.
    EXPECT_EQ(own->Shader()->VariantCount(), 2u);
}

// The shader writes the flag straight into red and its opposite into green, so the pixel tells
// which value the uniform had. Either the material or the globals can raise it.
TEST_F(Render, AFlagIsAKeywordReadAsAUniformWithoutVariants) {
    auto shader = FlatShader("Flagged", "@flags _Red", "vec4(_Red, 1.0 - _Red, 0.0, 1.0)");
    EXPECT_EQ(shader->VariantCount(), 1u);
    auto quad = std::make_shared<GpuMesh>(test::Quad(0.8f, 0.8f));
    auto material = std::make_shared<Material>(shader);
    RenderView view = Flat();
    DrawQueue queue;
    queue.Add(quad, 0, material, Mat4{1});
    PropertySet globals;
    struct Step {
        bool Own, Global;
        std::array<int, 4> Seen;
    };
    // The last case repeats the first, to catch a uniform left at 1 from the draw before.
    for (const Step& step : {Step{false, false, {0, 255, 0, 255}}, Step{true, false, {255, 0, 0, 255}},
                             Step{false, true, {255, 0, 0, 255}}, Step{false, false, {0, 255, 0, 255}}}) {
        material->SetKeyword("_Red", step.Own);
        globals.SetKeyword("_Red", step.Global);
        queue.Execute(view, &globals);
        ReadBack();
        EXPECT_TRUE(test::Near(PixelAt(view, {0, 0, 0}), step.Seen)) << step.Own << step.Global;
    }
}

// A costly shader is left out while the global maximum level of detail is below its own; cheaper ones and
// shaders that declare none still draw.
TEST_F(Render, AShaderAboveTheMaximumLevelOfDetailIsNotDrawn) {
    // Its level of 300 is compared with caps of 100, which is below it, and of 300, which is equal
    // and still lets it draw. The Unlit quad beside it has level 0 and must show under all of
    // them.
    auto costly = FlatShader("Costly", "@lod 300", "vec4(1.0, 0.0, 0.0, 1.0)");
    ASSERT_EQ(costly->Lod(), 300);
    EXPECT_EQ(Shaders->Get("Unlit")->Lod(), 0);
    auto quad = std::make_shared<GpuMesh>(test::Quad(0.5f, 0.5f));
    RenderView view = Flat();
    DrawQueue queue;
    queue.Add(quad, 0, std::make_shared<Material>(costly), glm::translate(Mat4{1}, Vec3{-0.5f, 0, 0}));
    queue.Add(quad, 0, Unlit(Clay), glm::translate(Mat4{1}, Vec3{0.5f, 0, 0}));
    GlobalShaderValues& globals = GlobalShaderValues::Instance();
    struct Step {
        int Cap;
        bool CostlyDrawn;
    };
    for (const Step& step : {Step{GlobalShaderValues::NoLodCap, true}, Step{100, false}, Step{300, true}}) {
        globals.SetMaximumLod(step.Cap);
        queue.Execute(view);
        ReadBack();
        EXPECT_EQ(test::Near(PixelAt(view, {-0.5f, 0, 0}), {255, 0, 0, 255}), step.CostlyDrawn) << step.Cap;
        EXPECT_TRUE(test::Near(PixelAt(view, {0.5f, 0, 0}), Bytes(Clay))) << step.Cap;
    }
    // The values belong to the whole process, so a cap left in place would also drop costly
    // shaders from later tests.
    globals.SetMaximumLod(GlobalShaderValues::NoLodCap);
}

// Each broken source must throw, and the message must contain the part that helps to find the
// mistake. The cases are a missing stage, a fragment stage that does not compile, a default with
// two numbers, an unknown directive and a level that is not a number.
TEST_F(Render, ShaderFilesThatAreWrongNameTheShader) {
    struct Case {
        const char* Text;
        const char* Says;
    };
    const Case cases[] = {
        {"@vertex\nvoid main() { gl_Position = vec4(0); }\n", "@fragment"},
        {"@vertex\nvoid main() { gl_Position = vec4(0); }\n@fragment\nout vec4 o;\nvoid main() { o = nope; "
         "}\n",
         "Broken.shader (fragment)"},
        {"@keywords A\n@default _X 1 2\n@vertex\n@fragment\n", "1 or 4 numbers"},
        {"@what\n", "unknown directive"},
        {"@lod high\n@vertex\n@fragment\n", "@lod takes"},
    };
    for (const Case& c : cases) {
        try {
            Shader::FromSource("Broken", c.Text);
            // Reached only when nothing was thrown; without it, a source that is accepted by
            // mistake would pass silently.
            ADD_FAILURE() << c.Text;
        } catch (const ShaderError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Says), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(Shaders->Get("NoSuchShader"), ShaderError);
    Shaders->LoadAll();
    // Each switch doubles the number of variants: 2^5 = 32.
    EXPECT_EQ(Shaders->Get("Toon")->VariantCount(), 32u);  // five switches
}

// The blue quad at z = -1 is nearer to the camera at -5 than the red one at z = 1. Drawn far to
// near over black, half red then half blue leaves about 64 of red and 128 of blue; the other order
// would swap the two.
TEST_F(Render, QueueSortsBlendedBackToFrontAndCullsWhatTheCameraCannotSee) {
    auto quad = std::make_shared<GpuMesh>(test::Quad(1.2f, 1.2f));
    auto red = Unlit({1, 0, 0, 0.5f});
    auto blue = Unlit({0, 0, 1, 0.5f});
    auto opaque = Unlit({1, 1, 1, 1});
    // The loop walks over copies of the pointers, but they lead to the same two materials, so the
    // settings reach the quads added below.
    for (auto& m : {red, blue})
        m->SetBlend(BlendMode::Alpha), m->SetCull(CullMode::Off);
    RenderView view = Flat();
    view.ClearColor = {0, 0, 0, 1};
    DrawQueue queue;
    // Added near first: drawing in insertion order would put the far quad on top.
    queue.Add(quad, 0, blue, glm::translate(Mat4{1}, Vec3{0, 0, -1}));
    queue.Add(quad, 0, red, glm::translate(Mat4{1}, Vec3{0, 0, 1}));
    queue.Add(quad, 0, opaque, glm::translate(Mat4{1}, Vec3{0, 0, -20}));  // behind the camera
    queue.Execute(view);
    ReadBack();
    std::array<int, 4> mid = Pixel(128, 128);
    EXPECT_GT(mid[2], mid[0]) << "the nearer blue quad is drawn last";
    EXPECT_EQ(queue.Stats().Draws, 2);
    // The opaque quad at z = -20 lies behind the camera, so it counts as culled and not as a draw.
    EXPECT_EQ(queue.Stats().Culled, 1);
}

// Compares merged drawing with a reference made by drawing the same quads one by one. The two
// pictures must be equal byte for byte, which a tolerance would weaken: with overlapping
// half-transparent quads, a wrong order changes the blend.
TEST_F(Render, RebuiltGeometryThatFollowsOnWithOneMaterialIsOneDrawOfTheSamePixels) {
    // Half-transparent quads, overlapping, each in world space at its own depth and colour, as particle
    // systems hand them over; the blue one has a material of its own and splits the run.
    auto blended = Unlit({1, 1, 1, 0.6f});
    auto other = Unlit({1, 1, 1, 0.6f});
    for (auto& m : {blended, other})
        m->SetBlend(BlendMode::Alpha), m->SetCull(CullMode::Off);
    struct Part {
        float X, Z;
        Color Tint;
        std::shared_ptr<Material> Look;
    };
    // Listed far to near, so the index is also the order of drawing. Blue at z = 2 has its own
    // material between green at 3 and yellow at 1, so the run cannot be merged across it without
    // changing the order.
    const std::vector<Part> parts = {{-0.3f, 4, {1, 0, 0, 1}, blended}, {-0.1f, 3, {0, 1, 0, 1}, blended},
                                     {0.1f, 2, {0, 0, 1, 1}, other},    {0.2f, 1, {1, 1, 0, 1}, blended},
                                     {0.3f, 0.5f, {1, 0, 1, 1}, blended}};
    std::vector<std::shared_ptr<GpuMesh>> meshes;
    for (const Part& part : parts) {
        MeshData quad = test::Quad(0.9f, 0.9f, part.Tint);
        for (Vec3& p : quad.Positions)
            p += Vec3(part.X, part.X * 0.5f, part.Z);
        // The corners were moved after the quad had worked out its bounds, so without this the box
        // would still lie around the origin.
        quad.ComputeBounds();
        meshes.push_back(std::make_shared<GpuMesh>(quad, GpuMesh::Usage::Dynamic));
    }
    RenderView view = Flat();
    view.ClearColor = {0, 0, 0, 1};

    // One at a time, far to near, is what the queue must look like.
    for (size_t i = 0; i < parts.size(); ++i) {
        DrawQueue single;
        single.Add(meshes[i], -1, parts[i].Look);
        RenderView pass = view;
        // Only the first pass clears; a later clear would wipe out the quads already drawn.
        if (i > 0) pass.Clear = ClearFlags::None;
        single.Execute(pass);
    }
    ReadBack();
    // A copy, because the next ReadBack overwrites Pixels.
    const std::vector<uint8_t> oneByOne = Pixels;

    DrawQueue queue;
    for (size_t i : {3, 0, 4, 2, 1})  // any order: the queue sorts them back to front
        queue.Add(meshes[i], -1, parts[i].Look);
    queue.Execute(view);
    ReadBack();
    EXPECT_EQ(queue.Stats().Draws, 3) << "red and green, blue, then yellow and magenta";
    EXPECT_EQ(queue.Stats().Triangles, 10);
    EXPECT_TRUE(Pixels == oneByOne) << "the merged draws put down other pixels";
    EXPECT_GT(Brightness(Pixel(128, 128)), 0);
}

TEST_F(Render, ARefilledDynamicMeshDrawsWhatItWasLastFilledWith) {
    // A dynamic mesh reaches the GPU at its first draw after a refill: it must never show older contents,
    // whether it shrank in between or was drawn merged with another first.
    auto look = Unlit({1, 1, 1, 1});
    auto mesh = std::make_shared<GpuMesh>(test::Quad(1.8f, 1.8f, {1, 0, 0, 1}), GpuMesh::Usage::Dynamic);
    const RenderView view = Flat();
    // Draws the given meshes with one shared material in a fresh queue, reads the window back and
    // returns the number of draws, so a caller can tell whether they were merged.
    auto draw = [&](std::initializer_list<std::shared_ptr<GpuMesh>> meshes) {
        DrawQueue queue;
        for (const auto& m : meshes)
            queue.Add(m, -1, look);
        queue.Execute(view);
        ReadBack();
        return queue.Stats().Draws;
    };
    draw({mesh});
    // Pixel 40 is at about -0.68 in the flat view: inside the first quad, which reaches to 0.9,
    // and outside the refill, which reaches only to 0.3. The same pixel therefore shows below
    // whether anything of the old contents is still drawn.
    EXPECT_TRUE(test::Near(Pixel(40, 40), {255, 0, 0, 255})) << "the first fill";

    mesh->Update(test::Quad(0.6f, 0.6f, {0, 1, 0, 1}));
    draw({mesh});
    EXPECT_TRUE(test::Near(Pixel(128, 128), {0, 255, 0, 255})) << "the smaller refill";
    EXPECT_TRUE(test::Near(Pixel(40, 40), Bytes(Panel))) << "nothing of the first fill is left";

    // Refilled, then drawn only as part of a merged run, then alone: both draws show the refill.
    MeshData beside = test::Quad(0.4f, 0.4f, {1, 1, 0, 1});
    for (Vec3& p : beside.Positions)
        p += Vec3(0.6f, 0, 0);
    beside.ComputeBounds();
    auto other = std::make_shared<GpuMesh>(beside, GpuMesh::Usage::Dynamic);
    mesh->Update(test::Quad(0.6f, 0.6f, {0, 0, 1, 1}));
    EXPECT_EQ(draw({mesh, other}), 1) << "one merged draw";
    EXPECT_TRUE(test::Near(Pixel(128, 128), {0, 0, 255, 255}));
    draw({mesh});
    EXPECT_TRUE(test::Near(Pixel(128, 128), {0, 0, 255, 255})) << "its own buffers caught up";
    // The merged draw joined two quads, but the mesh still counts only its own four vertices.
    EXPECT_EQ(mesh->VertexCount(), 4u);
}

// First follows the pool's bookkeeping of targets in use, free and let go, then draws into one of
// its targets and reads both colour and depth back.
TEST_F(Render, PoolReusesTargetsAndTheirDepthCanBeSampled) {
    RenderTexturePool pool;
    auto first = pool.Get(64, 32, TextureFormat::RGBA8, true);
    pool.Release(first);
    EXPECT_EQ(pool.Get(64, 32, TextureFormat::RGBA8, true), first) << "same size and format is reused";
    auto other = pool.Get(64, 32, TextureFormat::RGBA8, true);  // the first is in use again
    EXPECT_NE(other, first);
    EXPECT_NE(pool.Get(64, 32, TextureFormat::R8), first);
    auto half = pool.Get(16, 16, TextureFormat::RGBA16F);
    // The context may not be able to render to 16 bit floats, in which case the target is really
    // RGBA8. The pool has to remember the format asked for, or the same request would miss its own
    // released target.
    EXPECT_TRUE(half->ColorFormat() == TextureFormat::RGBA16F || half->ColorFormat() == TextureFormat::RGBA8);
    pool.Release(half);
    EXPECT_EQ(pool.Get(16, 16, TextureFormat::RGBA16F), half) << "matched on the format asked for";
    // The four are first, other, the R8 one and half. The R8 target counts as in use although its
    // pointer was dropped, since it was not released.
    EXPECT_EQ(pool.Count(), 4u);
    pool.Release(first);
    pool.Release(first);  // twice is harmless
    EXPECT_EQ(pool.FreeCount(), 1u);
    // Runs one frame more than the idle limit. Only the released target goes; the three in use
    // stay, however long they are held.
    for (int i = 0; i <= RenderTexturePool::IdleFrames; ++i)
        pool.EndFrame();
    EXPECT_EQ(pool.Count(), 3u) << "an idle target is let go";

    // Draw a cube into a target with depth, then read its colour and check its depth was written.
    auto target = pool.Get(64, 64, TextureFormat::RGBA8, true);
    RenderView view = Camera({2.5f, 3.5f, -3.5f});
    view.Target = target;
    DrawQueue queue;
    queue.Add(std::make_shared<GpuMesh>(test::Box(Vec3{1.6f}, Clay)), 0,
              std::make_shared<Material>(*Shaders, "Toon"));
    queue.Execute(view);
    ASSERT_NE(target->Depth(), nullptr);
    // glReadPixels reads from the bound framebuffer, which has to be the target here and not the
    // window.
    target->Bind();
    uint8_t texel[4];
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    EXPECT_GT(texel[0], texel[2]);
    // The depth texture shown through a blit-like draw: near the cube it is less than the cleared 1.
    auto shown = Unlit({1, 1, 1, 1});
    shown->EnableKeyword("TEXTURED");
    // The quad fills the view, so the window shows the depth as brightness. The cube's surface is
    // about 4.3 units away with planes at 0.3 and 100, and perspective depth is crowded towards 1:
    // it comes to about 0.93, or 238 of 255. Hence the tight limit of 250 between the cube and the
    // cleared corner.
    shown->SetTexture("_MainTex", target->Depth());
    RenderView flat = Flat();
    DrawQueue show;
    show.Add(std::make_shared<GpuMesh>(test::Quad(2, 2)), 0, shown);
    show.Execute(flat);
    ReadBack();
    EXPECT_LT(Pixel(128, 128)[0], 250) << "the cube's depth";
    EXPECT_GT(Pixel(2, 2)[0], 250) << "cleared depth";
}

TEST(Geometry, FrustumKeepsWhatIsInViewAndLinesKeepTheirWidth) {
    Mat4 view = glm::lookAtLH(Vec3{0, 0, -10}, Vec3{0}, Up);
    // With the camera at z = -10 and planes at 0.5 and 50, the view runs from z = -9.5 to 40 and
    // is about 5.8 wide to either side at z = 0. The boxes below are chosen against these limits.
    Frustum frustum = Frustum::FromMatrix(Perspective(60, 1, 0.5f, 50) * view);
    EXPECT_TRUE(frustum.Intersects({Vec3{-1}, Vec3{1}}));
    EXPECT_FALSE(frustum.Intersects({Vec3{-1, -1, -30}, Vec3{1, 1, -20}})) << "behind";
    EXPECT_FALSE(frustum.Intersects({Vec3{-1, -1, 60}, Vec3{1, 1, 70}})) << "past the far plane";
    EXPECT_FALSE(frustum.Intersects({Vec3{40, -1, 0}, Vec3{42, 1, 1}})) << "off to the side";
    EXPECT_TRUE(
        frustum.Intersects(Bounds{Vec3{-1}, Vec3{1}}.Transformed(glm::translate(Mat4{1}, Vec3{5, 0, 0}))));
    // A long wall turned 45 degrees beside the view: the world box around it reaches into the view, the wall
    // itself does not; turned the other way, it crosses the view.
    const Bounds wall{Vec3{-20, -0.1f, -0.5f}, Vec3{20, 0.1f, 0.5f}};
    // Turned this way, the wall runs from about (3.9, -14.1) in x and z, behind the camera, to
    // (32.1, 14.1), and stays to the right of the view's edge all along. The box around it spans
    // all x from 3.9 and all z up to 14.1, so it takes in points that are in view.
    const Mat4 away =
        glm::translate(Mat4{1}, Vec3{18, 0, 0}) * glm::rotate(Mat4{1}, glm::radians(-45.0f), Up);
    // The other turn puts the near end at about (3.9, 14.1), where the view reaches to x = 13.9,
    // so the wall is partly inside.
    const Mat4 across =
        glm::translate(Mat4{1}, Vec3{18, 0, 0}) * glm::rotate(Mat4{1}, glm::radians(45.0f), Up);
    EXPECT_TRUE(frustum.Intersects(wall.Transformed(away)));
    EXPECT_FALSE(frustum.Intersects(wall, away));
    // Testing the box with its matrix must keep this one: a test that only rejected more would
    // pass the check above and drop walls that can be seen.
    EXPECT_TRUE(frustum.Intersects(wall, across));
    EXPECT_TRUE(frustum.Intersects({Vec3{-1}, Vec3{1}}, glm::translate(Mat4{1}, Vec3{5, 0, 0})));
    EXPECT_FALSE(frustum.Intersects({Vec3{-1}, Vec3{1}}, glm::translate(Mat4{1}, Vec3{0, 0, -25})))
        << "behind";

    MeshData ribbon;
    LineStyle style;
    style.StartWidth = 1;
    style.EndWidth = 0.5f;
    style.StartColor = {1, 0, 0, 1};
    style.EndColor = {0, 0, 1, 0};
    style.Uv = LineStyle::UvMode::Tile;
    style.TileLength = 2;
    std::vector<Vec3> points{{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {8, 0, 0}};  // the repeated point is dropped
    LineBuilder::Build(points, style, Vec3{0, 0, -10}, ribbon);
    // Three distinct points with two vertices each. The two segments between them make four
    // triangles, hence the 12 indices below.
    ASSERT_EQ(ribbon.Positions.size(), 6u);
    EXPECT_NEAR(glm::distance(ribbon.Positions[0], ribbon.Positions[1]), 1, 1e-5);
    EXPECT_NEAR(glm::distance(ribbon.Positions[4], ribbon.Positions[5]), 0.5f, 1e-5);
    EXPECT_NEAR(ribbon.Uvs[4].x, 4, 1e-5) << "8 units over tiles of 2";
    // The middle point is 4 units along a line of 8, so red is halfway from 1 to 0.
    EXPECT_NEAR(ribbon.Colors[2].R, 0.5f, 1e-5);
    EXPECT_EQ(ribbon.Indices.size(), 12u);
    // One point makes no segment. The ribbon still holds the previous line, so this also checks
    // that a build clears what was there.
    LineBuilder::Build(std::vector<Vec3>{{1, 1, 1}}, style, Vec3{0}, ribbon);
    EXPECT_TRUE(ribbon.Positions.empty());
}

}  // namespace
