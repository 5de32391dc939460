// Draws real frames through the offscreen GL driver and checks pixels of the picture.
#include "engine/render/GlRenderer.h"

#include "engine/core/Errors.h"
#include "engine/render/Primitives.h"
#include "engine/render/Window.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <memory>

using namespace engine;

namespace {

// Scales first and then moves, so the position isn't multiplied by the scale.
Matrix4 At(const Vector3& p, const Vector3& scale = Vector3(1)) {
    return glm::scale(glm::translate(Matrix4(1.0f), p), scale);
}

// All tests of the suite share one window and one renderer, since setting up a GL context for each
// would be slow. A test describes its frame as FrameData, passes it to Draw and checks the
// returned picture. Nothing may depend on what an earlier test drew.
class GlRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WindowOptions o;
        o.width = 320;
        o.height = 240;
        o.vsync = false;
        window = std::make_unique<Window>(o);
        // The window comes first because the renderer needs its GL context.
        renderer = std::make_unique<GlRenderer>(1024);
    }
    static void TearDownTestSuite() {
        // The reverse order of creation: the renderer must let go of its GL objects while the
        // context still exists.
        renderer.reset();
        window.reset();
    }

    /// A plain frame: camera at the origin looking along +z, no light, black background.
    static FrameData Frame() {
        FrameData f;
        // The camera's pixels match the captured picture, so WorldToScreenPoint gives coordinates
        // that can go straight to PixelAt.
        f.camera.pixelSize = window->DrawableSize();
        f.background.color = {0, 0, 0, 1};
        f.light.enabled = false;
        f.ambient = {1, 1, 1, 1};
        return f;
    }
    // Stats read after this call belong to the frame just drawn.
    static Picture Draw(const FrameData& f) {
        renderer->Render(f);
        return renderer->Capture();
    }

    static std::unique_ptr<Window> window;
    static std::unique_ptr<GlRenderer> renderer;
};
std::unique_ptr<Window> GlRendererTest::window;
std::unique_ptr<GlRenderer> GlRendererTest::renderer;

// Compares red, green and blue only; alpha is checked separately where it matters. The coordinates
// in the message tell apart several samples of one picture.
void ExpectColor(const Picture& img, int x, int y, const Color& c, float eps, const char* what) {
    Color p = img.PixelAt(x, y);
    EXPECT_NEAR(p.r, c.r, eps) << what << " at " << x << "," << y;
    EXPECT_NEAR(p.g, c.g, eps) << what << " at " << x << "," << y;
    EXPECT_NEAR(p.b, c.b, eps) << what << " at " << x << "," << y;
}

} // namespace

TEST_F(GlRendererTest, SkyGradientRunsFromTopColourToBottomColour) {
    FrameData f = Frame();
    f.background.mode = Background::Mode::SkyGradient;
    f.background.skyTop = {0, 0, 1, 1};
    f.background.skyBottom = {1, 1, 0, 1};
    Picture img = Draw(f);
    EXPECT_EQ(img.width, 320);
    EXPECT_EQ(img.height, 240);
    // Row 0 is the top of the picture and row 239 the bottom, so a capture upside down would swap
    // the two colours.
    ExpectColor(img, 160, 0, {0, 0, 1}, 0.02f, "top");
    ExpectColor(img, 160, 239, {1, 1, 0}, 0.02f, "bottom");
    // Halfway between (0, 0, 1) and (1, 1, 0) each channel is 0.5. Blending the colours in linear
    // space instead would give a lighter grey, outside the tolerance.
    ExpectColor(img, 10, 120, {0.5f, 0.5f, 0.5f}, 0.03f, "middle");
    EXPECT_EQ(img.PixelAt(0, 0).a, 1.0f);
}

TEST_F(GlRendererTest, PlusXIsOnTheRightAndPlusYAtTheTop) {
    Material red, green;
    // Unlit, so the pixels show the material colour itself.
    red.lit = green.lit = false;
    red.color = {1, 0, 0, 1};
    green.color = {0, 1, 0, 1};
    auto cube = BuiltinMesh(PrimitiveType::Cube);
    FrameData f = Frame();
    f.items = {{cube.get(), &red, At({2, 0, 10})}, {cube.get(), &green, At({0, 2, 10})}};
    Picture img = Draw(f);
    Vector3 r = f.camera.WorldToScreenPoint({2, 0, 10});
    Vector3 g = f.camera.WorldToScreenPoint({0, 2, 10});
    // The centre column is 160. With a 60 degree view, an offset of 2 at depth 10 moves the point
    // about 42 pixels right, to about 202.
    EXPECT_GT(r.x, 200);
    ExpectColor(img, int(r.x), int(r.y), {1, 0, 0}, 0.01f, "red cube right of centre");
    ExpectColor(img, int(g.x), int(g.y), {0, 1, 0}, 0.01f, "green cube above centre");
    ExpectColor(img, 160, 120, {0, 0, 0}, 0.01f, "nothing in the centre");
}

TEST_F(GlRendererTest, AThousandBallsAreOneDrawCall) {
    Material ball;
    ball.color = {1, 0.5f, 0, 1};
    // Without levels of detail, so that every ball is drawn as the same mesh.
    auto sphere = std::make_shared<Mesh>(*BuiltinMesh(PrimitiveType::Sphere));
    // Done on a copy, because the built-in mesh is shared with other users.
    sphere->SetLods({});
    FrameData f = Frame();
    f.light.enabled = true;
    f.ambient = {0.3f, 0.3f, 0.3f, 1};
    f.camera.position = {0, 12, -14};
    f.camera.LookAt({0, 0, 12});
    // 25 columns and 40 rows, 0.8 apart: ball 0 is at x -10, z 0 and ball 999 at x 9.2, z 31.2.
    // Mesh and material are the same for each, which is what lets them go out as instances of one
    // call.
    for (int i = 0; i < 1000; ++i) f.items.push_back({sphere.get(), &ball, At({float(i % 25) * 0.8f - 10, 0.5f, float(i / 25) * 0.8f})});
    Picture img = Draw(f);
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    EXPECT_EQ(renderer->Stats().instances, 1000);
    Color c = img.PixelAt(160, 150);
    EXPECT_GT(c.r, 0.3f) << "the swarm fills the middle";
    // The balls are orange with no blue of their own, so red well above blue shows their colour
    // and not just a bright grey.
    EXPECT_GT(c.r, c.b + 0.2f);
}

// The picture's value of a lit data colour `base` under `light` (both sRGB data) in linear
// space, below the tone map's knee, where it changes nothing.
float LinearLit(float base, float ambient, float direct) {
    // The standard sRGB curve: a short straight part near black, then a power.
    auto toLinear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    // Ambient is a colour and is converted like the base; direct is already a linear factor. For
    // base 0.5, ambient 0.4 and direct 1: 0.214 * (0.133 + 1) is about 0.243, which turns back
    // into 0.53. With direct 0 the result is about 0.18.
    float lin = toLinear(base) * (toLinear(ambient) + direct);
    return lin <= 0.0031308f ? lin * 12.92f : 1.055f * std::pow(lin, 1 / 2.4f) - 0.055f;
}

TEST_F(GlRendererTest, ShadowOfAFloatingSlabLeavesOnlyAmbientLightUnderIt) {
    Material ground, slab;
    // Without smoothness no highlight adds to the ground, so LinearLit can predict its colour from
    // diffuse light alone.
    ground.smoothness = slab.smoothness = 0;
    ground.color = {0.5f, 0.5f, 0.5f, 1};
    auto plane = BuiltinMesh(PrimitiveType::Plane);
    auto cube = BuiltinMesh(PrimitiveType::Cube);
    FrameData f = Frame();
    f.light.enabled = true;
    // Light falling straight down puts the shadow exactly below the slab and meets the flat ground
    // at full strength.
    f.light.direction = {0, -1, 0};
    f.light.color = {1, 1, 1, 1};
    f.light.intensity = 1;
    f.light.shadowStrength = 1;
    f.light.shadowDistance = 40;
    f.ambient = {0.4f, 0.4f, 0.4f, 1};
    // A low camera sees the ground under the slab, which floats 3 units up.
    f.camera.position = {0, 1, -8};
    f.camera.LookAt({0, 0, 4});
    f.items = {{plane.get(), &ground, At({0, 0, 5}, {3, 1, 3})}, {cube.get(), &slab, At({0, 3, 4}, {2, 0.2f, 2})}};
    // The slab covers x -1 to 1 and z 3 to 5, so (0, 0, 4) lies in the middle of its shadow and
    // (5, 0, 4) well outside.
    Vector3 under = f.camera.WorldToScreenPoint({0, 0, 4});
    Vector3 beside = f.camera.WorldToScreenPoint({5, 0, 4});
    auto red = [&](const Picture& img, const Vector3& p) { return img.PixelAt(int(p.x), int(p.y)).r; };

    Picture img = Draw(f);
    // Light adds up in linear values: 0.53 here, where adding the sRGB numbers would give 0.7.
    EXPECT_NEAR(red(img, beside), LinearLit(0.5f, 0.4f, 1.0f), 0.02f) << "ambient plus light beside the slab";
    EXPECT_NEAR(red(img, under), LinearLit(0.5f, 0.4f, 0.0f), 0.02f) << "only ambient light in the shadow";
    // The ground and the slab use different meshes, so each needs a shadow draw call of its own.
    EXPECT_EQ(renderer->Stats().shadowDrawCalls, 2);

    f.light.shadows = false;
    img = Draw(f);
    EXPECT_NEAR(red(img, under), LinearLit(0.5f, 0.4f, 1.0f), 0.02f) << "no shadow when shadows are off";
    // Items hold pointers to their materials, so this reaches the frame without rebuilding
    // f.items. Shadows are switched on again below, so that only the material can be the reason
    // for the missing shadow.
    ground.receiveShadows = false;
    f.light.shadows = true;
    img = Draw(f);
    EXPECT_NEAR(red(img, under), LinearLit(0.5f, 0.4f, 1.0f), 0.02f) << "nor on a surface that receives none";
}

TEST_F(GlRendererTest, BrightLightRollsOffInsteadOfClipping) {
    Material white;
    white.smoothness = 0;
    auto plane = BuiltinMesh(PrimitiveType::Plane);
    FrameData f = Frame();
    f.light.enabled = true;
    // Without shadows or smoothness the brightness at the sampled point depends on the light's
    // intensity and the ambient alone.
    f.light.shadows = false;
    f.light.direction = {0, -1, 0};
    f.light.color = {1, 1, 1, 1};
    f.ambient = {0.4f, 0.4f, 0.4f, 1};
    f.camera.position = {0, 2, -2};
    f.camera.LookAt({0, 0, 4});
    f.items = {{plane.get(), &white, At({0, 0, 4}, {4, 1, 4})}};
    Vector3 p = f.camera.WorldToScreenPoint({0, 0, 4});
    float last = 0;
    // Ambient plus direct light passes 1 from the second step on: about 0.133 + 1.0, then 0.133 +
    // 1.3. Clipping would show both as the same white, while a roll-off keeps them apart and below
    // it.
    for (float intensity : {0.8f, 1.0f, 1.3f}) {
        f.light.intensity = intensity;
        float r = Draw(f).PixelAt(int(p.x), int(p.y)).r;
        EXPECT_GT(r, last + 0.01f) << "brighter light still shows brighter at intensity " << intensity;
        EXPECT_LT(r, 0.995f) << "and stays below white";
        last = r;
    }
}

TEST_F(GlRendererTest, TransparentAndAdditiveBlendOverWhatIsBehind) {
    Material back, glass, glow;
    // All three are unlit, so the expected mixtures follow from the material colours alone.
    back.lit = glass.lit = glow.lit = false;
    back.color = {0, 0, 1, 1};
    glass.color = {1, 0, 0, 0.5f};
    glow.color = {0, 1, 0, 1};
    glow.blend = BlendMode::Additive;
    auto quad = BuiltinMesh(PrimitiveType::Quad);
    FrameData f = Frame();
    // The glass is listed before the wall behind it on purpose: drawn in list order, it would have
    // no blue to blend with. The renderer has to draw the opaque wall first.
    f.items = {
        {quad.get(), &glass, At({-1, 0, 5})},
        {quad.get(), &back, At({0, 0, 10}, {20, 20, 1})},
        {quad.get(), &glow, At({1, 0, 5})},
    };
    Vector3 left = f.camera.WorldToScreenPoint({-1, 0, 5});
    Vector3 right = f.camera.WorldToScreenPoint({1, 0, 5});
    Picture img = Draw(f);
    // Half of (1, 0, 0) plus half of (0, 0, 1).
    ExpectColor(img, int(left.x), int(left.y), {0.5f, 0, 0.5f}, 0.02f, "half red over blue");
    // Additive keeps all of the background: (0, 1, 0) + (0, 0, 1). A normal blend with alpha 1
    // would have hidden the blue.
    ExpectColor(img, int(right.x), int(right.y), {0, 1, 1}, 0.02f, "green added to blue");
    EXPECT_EQ(img.PixelAt(int(left.x), int(left.y)).a, 1.0f) << "captured frames are opaque";
}

TEST_F(GlRendererTest, ChangedMeshIsUploadedAgain) {
    Material white;
    white.lit = false;
    // A mesh of its own, since changing the shared built-in quad would affect other tests.
    auto mesh = std::make_shared<Mesh>(Primitives::Quad());
    FrameData f = Frame();
    f.items = {{mesh.get(), &white, At({0, 0, 5})}};
    Picture img = Draw(f);
    ExpectColor(img, 160, 120, {1, 1, 1}, 0.01f, "quad in the middle");
    std::vector<Vector3> v = mesh->Vertices();
    for (Vector3& p : v) p.x += 2.0f;
    // The Mesh object and its address stay the same, so the renderer must notice that the content
    // changed and not reuse what it uploaded for the first picture.
    mesh->SetVertices(v);
    img = Draw(f);
    ExpectColor(img, 160, 120, {0, 0, 0}, 0.01f, "moved away");
}

TEST_F(GlRendererTest, ParticlesFaceTheCamera) {
    FrameData f = Frame();
    f.camera.position = {0, 5, -5};
    f.camera.LookAt({0, 0, 0});
    // A yellow square with sides of 2 units, turned by 45 degrees. The camera looks down at it at
    // an angle, so a quad that kept a fixed direction in the world would appear squashed.
    std::vector<ParticleQuad> quads = {{{0, 0, 0}, 2.0f, {1, 1, 0, 1}, 45}};
    f.particles.push_back({quads, BlendMode::Alpha, Texture::White().get()});
    Picture img = Draw(f);
    EXPECT_EQ(renderer->Stats().particles, 1);
    ExpectColor(img, 160, 120, {1, 1, 0}, 0.01f, "a square facing the camera covers the centre");
    // Turned 45 degrees, the square's corners point up: just beside its side's middle is empty.
    Vector3 c = f.camera.WorldToScreenPoint({0, 0, 0});
    // Unturned, the square reaches 1 unit each way and would cover (0.95, 0.95). Turned, it covers
    // only points whose two offsets add up to at most about 1.41, and 0.95 + 0.95 is 1.9.
    Vector3 edge = f.camera.WorldToScreenPoint(f.camera.Right() * 0.95f + f.camera.Up() * 0.95f);
    ExpectColor(img, int(edge.x), int(edge.y), {0, 0, 0}, 0.01f, "corner region of an unturned square");
    // At this distance of about 7.07 a unit is roughly 29 pixels, so 30 pixels lies just beyond
    // the unturned side but inside the turned corner at about 41.
    ExpectColor(img, int(c.x), int(c.y) - 30, {1, 1, 0}, 0.01f, "a turned corner reaches further up");
}

TEST_F(GlRendererTest, OverlayDrawsInPixelsFromTheTopLeftAfterTheScene) {
    Material white;
    white.lit = false;
    auto quad = BuiltinMesh(PrimitiveType::Quad);
    FrameData f = Frame();
    // Big and close enough to fill the picture with white, so overlay pixels that were hidden by
    // the scene would read as white.
    f.items = {{quad.get(), &white, At({0, 0, 1}, {10, 10, 1})}};
    f.overlay.DrawRect({10, 20, 30, 40}, {1, 0, 0, 1});
    // Rects are x, y, width, height: the first covers x 10 to 40 and y 20 to 60, this one x 20 to
    // 60 and y 30 to 70. They overlap, so the order of drawing shows.
    f.overlay.DrawRect({20, 30, 40, 40}, {0, 0, 1, 0.5f});
    f.overlay.DrawText("Swarm", {160, 200}, 32, {0, 0, 0, 1}, TextAnchor::MiddleCenter);
    Picture img = Draw(f);
    ExpectColor(img, 11, 21, {1, 0, 0}, 0.01f, "first rect, top-left corner");
    ExpectColor(img, 9, 21, {1, 1, 1}, 0.01f, "left of it, the scene");
    // (25, 35) lies in both rects, so half blue mixes with red. The next sample, (55, 65), lies in
    // the second alone, where half blue over white gives (0.5, 0.5, 1).
    ExpectColor(img, 25, 35, {0.5f, 0, 0.5f}, 0.02f, "second rect blended over the first");
    ExpectColor(img, 55, 65, {0.5f, 0.5f, 1}, 0.02f, "second rect over the scene");
    int dark = 0;
    // The searched area is 120 by 40 pixels, centred on the anchor (160, 200). Counting dark
    // pixels avoids depending on the exact shape of the glyphs.
    for (int y = 180; y < 220; ++y)
        for (int x = 100; x < 220; ++x) dark += img.PixelAt(x, y).r < 0.5f;
    EXPECT_GT(dark, 100) << "the text left dark glyph pixels around its anchor";
    // Text that started at the anchor or was centred on it stays clear of these columns; one that
    // ended at it could reach further left.
    for (int x = 0; x < 90; ++x) EXPECT_GT(img.PixelAt(x, 200).r, 0.9f) << "and none far to its left";
}

TEST_F(GlRendererTest, ScreenshotFileHasTheSkyAtTheTop) {
    FrameData f = Frame();
    f.background.mode = Background::Mode::SkyGradient;
    f.background.skyTop = {0, 0, 1, 1};
    f.background.skyBottom = {0, 1, 0, 1};
    Picture img = Draw(f);
    std::string path = std::string(SWARMBOWL_BINARY_DIR) + "/render_test_shot.png";
    WritePng(path, img);
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, so the offsets below can
    // count four bytes per pixel.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    // ASSERT, because the reads below would use a null pointer if the file could not be loaded.
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    EXPECT_GT(px[2], 240) << "first row of the file is blue sky";
    EXPECT_LT(px[1], 15);
    // Skips 239 rows of 320 pixels at 4 bytes each, then takes byte 1, the green of the first
    // pixel in the last row.
    EXPECT_GT(px[(239 * 320) * 4 + 1], 240) << "last row is the green horizon";
    stbi_image_free(px);
    std::remove(path.c_str());
}

TEST(GlRendererWithoutContext, RefusesToStart) {
    // A plain TEST, not TEST_F: the suite's window exists only while its own tests run, so there
    // is no current GL context here and the constructor has to throw.
    EXPECT_THROW(GlRenderer(), EngineError);
}

TEST_F(GlRendererTest, EdgesAreSmoothedByMultisampling) {
    // With a single sample the count below could not succeed, so the test stops here with the
    // clearer message.
    ASSERT_GT(renderer->Samples(), 1) << "the offscreen driver multisamples too";
    Material red;
    red.color = {1, 0, 0, 1};
    red.lit = false;
    auto cube = BuiltinMesh(PrimitiveType::Cube);
    FrameData f = Frame();
    // A flat red square turned 20 degrees: its slanted edges cross pixels part-way.
    f.items = {{cube.get(), &red, glm::rotate(At({0, 0, 6}, Vector3(2, 2, 0.1f)), glm::radians(20.0f), Vector3(0, 0, 1))}};
    Picture img = Draw(f);
    int partial = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float r = img.PixelAt(x, y).r;
            // Without multisampling a pixel is fully red or fully black, and neither falls between
            // these limits. The sides are each about 70 pixels long, so the slanted outline
            // crosses well over 100 pixels.
            if (r > 0.1f && r < 0.9f) ++partial;
        }
    EXPECT_GT(partial, 100) << "the edge pixels mix red and black (none do without multisampling)";
    // This picture is left in the build folder for looking at the edges by eye.
    WritePng(std::string(SWARMBOWL_BINARY_DIR) + "/gl_msaa_edges.png", img);
}
