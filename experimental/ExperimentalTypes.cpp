/*
 * Makes the experimental components known to the engine's type registry, with their field names
 * and the components they require, and hands the debug overlay a function that draws the hierarchy
 * panel. The registry is the same single instance that the interface types use. Only the listed
 * members are registered; what a component builds or tracks at run time stays out.
 */
#include "experimental/ExperimentalTypes.h"

#include "engine/audio/AudioClipField.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Spline.h"
#include "experimental/blob/BlobDragHandle.h"
#include "experimental/blob/BlobGenerator.h"
#include "experimental/debug/BallThrowTest.h"
#include "experimental/debug/DraggablePhysics2D.h"
#include "experimental/debug/HierarchyHighlighter.h"
#include "experimental/debug/HierarchyPanel.h"
#include "experimental/deform/PointerDragTransform.h"
#include "experimental/deform/WarpPointDeform.h"
#include "experimental/polygon/DisplayPolygonCollider2D.h"
#include "experimental/polygon/PolygonOutlineWobble.h"
#include "framework/helpers/DebugOverlay.h"

// Stands outside namespace Orvane because a specialisation has to be declared in the template's
// own namespace or one that encloses it. It also comes before RegisterExperimentalTypes, so that a
// field of this enum registered there finds the names.
template <> struct engine::EnumTraits<Orvane::Helpers::FontStyle> {
    using S = Orvane::Helpers::FontStyle;
    static constexpr std::pair<std::string_view, S> members[] = {
        {"Normal", S::Normal}, {"Bold", S::Bold}, {"Italic", S::Italic}, {"BoldAndItalic", S::BoldAndItalic}};
};

namespace Orvane {

void RegisterExperimentalTypes() {
    using namespace Orvane::Helpers;
    auto& r = engine::TypeRegistry::Instance();
    // The centre, the ring points and the spring lists are left out, as Generate fills them. The
    // generated flag is a field and decides whether Start builds the blob; quality is the number
    // of ring points.
    r.Register<BlobGenerator>("BlobGenerator")
        .Field("generated", &BlobGenerator::generated)
        .Field("shrinked", &BlobGenerator::shrinked)
        .Field("quality", &BlobGenerator::quality)
        .Field("blobRadiusSmall", &BlobGenerator::blobRadiusSmall)
        .Field("blobRadiusBig", &BlobGenerator::blobRadiusBig)
        .Field("pointRadius", &BlobGenerator::pointRadius)
        .Field("centerRadius", &BlobGenerator::centerRadius)
        .Field("centerDampingRatio", &BlobGenerator::centerDampingRatio)
        .Field("centerFrequency", &BlobGenerator::centerFrequency)
        .Field("pointDampingRatio", &BlobGenerator::pointDampingRatio)
        .Field("pointFrequency", &BlobGenerator::pointFrequency)
        .Field("material", &BlobGenerator::material);
    // Start returns at once without a BlobGenerator on the same object, hence the requirement.
    // Both values are read only when Start creates the spring, so a later change does not reach a
    // spring that already exists.
    r.Register<BlobDragHandle>("BlobDragHandle")
        .Field("frequency", &BlobDragHandle::frequency)
        .Field("dampingRatio", &BlobDragHandle::dampingRatio)
        .Requires<BlobGenerator>();
    r.Register<WarpPointDeform>("WarpPointDeform")
        .Field("target", &WarpPointDeform::target)
        .Field("calculateWeightsOnStart", &WarpPointDeform::calculateWeightsOnStart)
        .Field("autoRecalculateWeights", &WarpPointDeform::autoRecalculateWeights)
        .Field("deformMeshOnUpdate", &WarpPointDeform::deformMeshOnUpdate)
        .Field("recalculateNormalsOnDeform", &WarpPointDeform::recalculateNormalsOnDeform)
        .Field("multiplier", &WarpPointDeform::multiplier)
        .Field("power", &WarpPointDeform::power);
    r.Register<PointerDragTransform>("PointerDragTransform");
    // Requires is called once per component type. The engine's types need their prefix, since the
    // using directive above opens only the Helpers namespace.
    r.Register<DisplayPolygonCollider2D>("DisplayPolygonCollider2D")
        .Field("material", &DisplayPolygonCollider2D::material)
        .Requires<engine::PolygonCollider2D>()
        .Requires<engine::MeshRenderer>();
    r.Register<PolygonOutlineWobble>("PolygonOutlineWobble")
        .Field("amplitude", &PolygonOutlineWobble::amplitude)
        .Field("frequency", &PolygonOutlineWobble::frequency)
        .Requires<engine::PolygonCollider2D>();
    r.Register<HierarchyHighlighter>("HierarchyHighlighter")
        .Field("HighlightChildren", &HierarchyHighlighter::HighlightChildren)
        .Field("Text_Color", &HierarchyHighlighter::Text_Color)
        .Field("TextStyle", &HierarchyHighlighter::TextStyle)
        .Field("Background_Color", &HierarchyHighlighter::Background_Color)
        .Field("Custom_Inactive_Colors", &HierarchyHighlighter::Custom_Inactive_Colors)
        .Field("Text_Color_Inactive", &HierarchyHighlighter::Text_Color_Inactive)
        .Field("TextStyle_Inactive", &HierarchyHighlighter::TextStyle_Inactive)
        .Field("Background_Color_Inactive", &HierarchyHighlighter::Background_Color_Inactive);
    // Registered without fields. BlobDragHandle also adds this component from code, to the centre
    // disc of a blob.
    r.Register<DraggablePhysics2D>("DraggablePhysics2D");
    r.Register<BallThrowTest>("BallThrowTest")
        .Field("power", &BallThrowTest::power)
        .Field("mass", &BallThrowTest::mass)
        .Field("scale", &BallThrowTest::scale);
    r.Register<GenericTestScript>("GenericTestScript").Field("clip", &GenericTestScript::clip);
    // The panel is no component and has no registry entry: the overlay gets a title and the
    // function itself.
    DebugOverlay::AddPanel("Hierarchy", DrawHierarchyPanel);
}

} // namespace Orvane
