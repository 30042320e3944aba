/*
 * Runs recorded drawing commands one after another against the active view, the active target and
 * the shader globals. CommandList::Run visits each command with a Runner, whose overload for that
 * type does the work. Targets are looked up only at that moment, so a name means whatever it
 * stands for when its command runs. Blits and rectangles are drawn as quads in clip space and
 * share BlitValues. The debug groups that samples open are counted across lists, and CloseSamples
 * closes those left over.
 */
#include "engine/graphics/internal/draw/Commands.h"

#include "engine/base/Error.h"
#include "engine/graphics/BackBuffer.h"
#include "engine/graphics/internal/draw/ActiveView.h"
#include "engine/graphics/internal/draw/ObjectDraw.h"
#include "engine/graphics/internal/target/ActiveTarget.h"
#include "engine/graphics/internal/target/Temporaries.h"

namespace engine::command {
namespace {

/// The depth that GL guarantees, less its own entry.
constexpr int kDeepestSample = 63;

int s_sampleDepth = 0;

bool HasDebugGroups() {
    // The extension can be asked for only with a context, so this comes first. The answer is kept
    // from the first call.
    gl::EnsureContext();
    static const bool has = epoxy_has_gl_extension("GL_KHR_debug");
    return has;
}

Texture* Find(const RenderTarget& target) {
    switch (target.GetKind()) {
        case RenderTarget::Kind::CameraTarget:
            return &ActiveView::CameraTarget();
        case RenderTarget::Kind::CurrentActive:
            return &ActiveTarget::ColorTexture();
        case RenderTarget::Kind::Named:
            // A temporary hides a global texture of the same name.
            if (Texture* temporary = Temporaries::Instance().FindNamed(target.Name())) {
                return temporary;
            }
            return Shader::Globals().GetTexture(target.Name());
        default:
            return target.GetTexture();
    }
}

// Throws where there is nothing to draw into, which ends the whole list: the commands after it do
// not run.
RenderTexture& FindDrawable(const RenderTarget& target) {
    Texture* texture = Find(target);
    if (RenderTexture* drawable = texture ? texture->As<RenderTexture>() : nullptr) {
        return *drawable;
    }
    if (target.GetKind() == RenderTarget::Kind::Named) {
        throw Error("There is no render texture named '{}' to draw into.", target.Name().Text());
    }
    throw Error("The target to draw into is not a living render texture.");
}

// None and CameraTarget stand for no choice of one's own. For a depth target, null is then passed
// to Bind; for a blit with a material, the global _MainTex is kept.
bool NamesOwnTexture(const RenderTarget& target) {
    return target.GetKind() != RenderTarget::Kind::None && target.GetKind() != RenderTarget::Kind::CameraTarget;
}

/// Its positions are in clip space.
const Mesh& BlitQuad() {
    static Handle<Mesh> quad;
    // Tested on each call, so the quad is made again should the handle have become empty. The
    // corners go clockwise from the bottom left, as two triangles that share the diagonal from 0
    // to 2.
    if (!quad) {
        quad = CreateObject<Mesh>();
        quad->SetName("Blit quad");
        quad->SetData({.vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}},
                       .uvs = {{{{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}}}},
                       .indices = {0, 1, 2, 0, 2, 3},
                       .subMeshes = {{0, 6}}});
    }
    return *quad;
}

const Material& CopyMaterial() {
    static Handle<Material> material;
    // A material that has lost its shader cannot copy, so it is replaced too. The old one is
    // destroyed first, while the handle still refers to it.
    if (!material || !material->GetShader()) {
        DestroyImmediate(material);
        material = CreateObject<Material>(Shader::Find("Hidden/Engine/Copy"));
    }
    return *material;
}

/// Runs the commands of one list.
struct Runner {
    // Commands refer to their blocks, numbers and text by position in this list, so it must
    // outlive the Runner and keep its arrays as they are.
    const CommandList& list;

    void operator()(const TakeTemporary& take) const {
        Temporaries::Instance().TakeNamed(take.name, take.descriptor, take.filter);
    }

    void operator()(const ReleaseTemporary& release) const { Temporaries::Instance().ReleaseNamed(release.name); }

    void operator()(const SetTarget& set) const {
        ActiveView::Bind(FindDrawable(set.color), NamesOwnTexture(set.depth) ? &FindDrawable(set.depth) : nullptr,
                         set.mipLevel, set.layer);
    }

    void operator()(const Clear& clear) const { ActiveTarget::Clear(clear.depth, clear.color, clear.background); }
    void operator()(const Blit& blit) const { Run(blit); }

    void operator()(const DrawMesh& draw) const {
        // A missing mesh or material skips the draw without an error.
        if (draw.mesh && draw.material) {
            // Named, so that it lives until DrawPasses has returned; an unnamed object would end
            // at once.
            const ActiveTarget::Drawing drawing;
            const MaterialPropertyBlock* properties = draw.block ? &list.blocks[*draw.block] : nullptr;
            gl::DrawPasses({draw.mesh, draw.subMesh, draw.material, draw.objectToWorld, properties}, draw.pass);
        }
    }

    void operator()(const SetViewport& set) const { ActiveTarget::SetViewport(set.pixels); }
    void operator()(const SetScissor& set) const { ActiveTarget::SetScissor(set.pixels); }
    // SetMatrices takes both matrices, so the one in force is passed back in and the combined one
    // is worked out anew.
    void operator()(const SetView& set) const { ActiveView::SetMatrices(set.matrix, ActiveView::Projection()); }
    void operator()(const SetProjection& set) const { ActiveView::SetMatrices(ActiveView::View(), set.matrix); }

    void operator()(const SetNumbers& set) const {
        // A slice of the numbers that all commands of the list share: first 4 and count 3 give
        // elements 4 to 6.
        Shader::Globals().SetFloatArray(set.name, std::span(list.numbers).subspan(set.first, set.count));
    }

    void operator()(const SetTexture& set) const { Shader::Globals().SetTexture(set.name, Find(set.texture)); }
    void operator()(const SetBuffer& set) const { Shader::Globals().SetBuffer(set.name, set.buffer); }
    void operator()(const SetKeyword& set) const { Shader::GlobalKeywords().Set(set.keyword, set.enabled); }

    void operator()(const BeginSample& begin) const {
        // A begin that is not pushed is not counted either, so pops cannot outnumber pushes: 64
        // nested begins and their 64 ends push and pop 63 groups.
        if (s_sampleDepth < kDeepestSample && HasDebugGroups()) {
            ++s_sampleDepth;
            // The length is passed along, so the name needs no terminating zero within the shared
            // text.
            glPushDebugGroup(GL_DEBUG_SOURCE_APPLICATION, 0, static_cast<GLsizei>(begin.count),
                             &list.text[begin.first]);
        }
    }

    void operator()(const EndSample&) const {
        if (s_sampleDepth > 0) {
            --s_sampleDepth;
            glPopDebugGroup();
        }
    }
};

/// What a blit's shader reads besides the material: the source, and matrices that leave clip space as it is.
const MaterialPropertyBlock& BlitValues(Texture* source) {
    static const ShaderName kMainTex = "_MainTex";
    static const ShaderName kSourceIsWindow = "_SourceIsWindow";
    static const ShaderName kViewProjection = "_ViewProjectionMatrix";
    // One block, refilled by each call, so a result holds only until the next call. Without the
    // clearing, a call with no source would still carry the texture of the one before.
    static MaterialPropertyBlock values;
    values.Clear();
    if (source) {
        values.SetTexture(kMainTex, source);
    }
    values.SetFloat(kSourceIsWindow, source == &BackBuffer::GetTexture() ? 1 : 0);
    // The camera's other matrices stay, for effects that work from depth.
    values.SetMatrix(kViewProjection, Matrix4x4::Identity());
    return values;
}

/// A quad whose corners are set for each rectangle drawn.
Mesh& RectQuad() {
    // Kept apart from BlitQuad, whose corners must stay at the edges of clip space.
    static Handle<Mesh> quad;
    if (!quad) {
        quad = CreateObject<Mesh>();
        quad->SetName("Texture rectangle");
        quad->SetData({.vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}},
                       .uvs = {{{{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}}}},
                       .indices = {0, 1, 2, 0, 2, 3},
                       .subMeshes = {{0, 6}}});
    }
    return *quad;
}

}  // namespace

void Run(const Blit& blit) {
    static const ShaderName kMainTex = "_MainTex";
    const bool keepsGlobal = blit.material && !NamesOwnTexture(blit.source);
    // Found before the destination is bound: CurrentActive means the target active up to now, and
    // binding would change the answer.
    Texture* source = keepsGlobal ? Shader::Globals().GetTexture(kMainTex).Get() : Find(blit.source);
    const MaterialPropertyBlock& values = BlitValues(source);

    // A destination that is already active is not bound again, so the depth target, level and
    // viewport in force stay.
    if (RenderTexture& destination = FindDrawable(blit.destination); &destination != &ActiveTarget::ColorTexture()) {
        ActiveView::Bind(destination);
    }
    const Material& material = blit.material ? *blit.material : CopyMaterial();
    const ActiveTarget::Drawing drawing;
    // The copy material is drawn with pass 0, whatever pass the blit names.
    gl::DrawPasses({.mesh = &BlitQuad(), .material = &material}, blit.material ? blit.pass : 0, &values);
}

// Binds no target, unlike a blit, and draws into the active one.
void RunRect(Texture* source, const Vector2& clipMin, const Vector2& clipMax, Handle<Material> material, int pass) {
    Mesh& quad = RectQuad();
    // In the order of the quad's texture coordinates, so the rectangle shows the whole texture.
    // From (-1, -1) to (0, 0) it fills the lower left quarter of the viewport.
    const Vector3 corners[] = {
        {clipMin.x, clipMin.y, 0}, {clipMin.x, clipMax.y, 0}, {clipMax.x, clipMax.y, 0}, {clipMax.x, clipMin.y, 0}};
    quad.SetVertices(corners);
    const MaterialPropertyBlock& values = BlitValues(source);
    const Material& drawWith = material ? *material : CopyMaterial();
    const ActiveTarget::Drawing drawing;
    gl::DrawPasses({.mesh = &quad, .material = &drawWith}, material ? pass : 0, &values);
}

void CloseSamples() {
    // Groups stay open after a list with more begins than ends, or one that an error cut short.
    for (; s_sampleDepth > 0; --s_sampleDepth) {
        glPopDebugGroup();
    }
}

}  // namespace engine::command

namespace engine {

void CommandList::Run() const {
    for (const command::Any& next : commands) {
        // This compiles only if Runner accepts every type that a command can have, so a new type
        // needs an overload there.
        std::visit(command::Runner{*this}, next);
    }
}

}  // namespace engine
