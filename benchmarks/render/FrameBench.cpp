/*
 * Compares whole pipeline frames with the same draws issued by bare GL calls. Scene fills a small
 * target's view with cubes and records their matrices, grouped by material. FrameOurs runs
 * complete frames; FrameBare hooks two BarePass objects into a single frame, where Execute notes
 * the GL state, and then only replays the cubes with Draw. Execute must therefore have run before
 * Draw, and the GL context must stay current throughout.
 */
#include "benchmarks/support/Comparison.h"
#include "engine/graphics/Graphics.h"
#include "render/pipeline/HVPipeline.h"
#include "tests/render/support/PipelineStage.h"

#include <epoxy/gl.h>

#include <random>

namespace {

using namespace engine;
using namespace Halvar::SRP;

constexpr int kTargetSize = 64;
// Has to be a multiple of kMaterials: the division in Scene drops a remainder. As it stands each
// material gets 100 cubes.
constexpr int kRenderers = 2'000;
constexpr int kMaterials = 20;

// The red channel tells the materials apart: index 5 gives 0.25. Draw calls this again, so the
// replay uses the colours the scene was built with.
Color MaterialColor(int index) {
    return {static_cast<float>(index) / kMaterials, 0.5f, 0.5f};
}

/// Cubes that are all in view and all cast a shadow. Batching is off, so that each is two draws on both sides.
struct Scene : test::PipelineStage {
    Scene() : PipelineStage(kTargetSize, kTargetSize) {
        EditAsset().shadowCascades = ShadowCascades::NO_CASCADES;
        EditAsset().shadowDistance = 150;
        EditAsset().supportDynamicBatching = false;
        LookAt({}, Vector3::Forward());
        GetCamera().SetTargetTexture(CreateObject<RenderTexture>(kTargetSize, kTargetSize, 0));
        AddSun({1, -2, 1}, LightShadows::Hard);

        // A fixed seed, so the cubes stand in the same places in every run.
        std::mt19937 random(1);
        std::uniform_real_distribution<float> share(-1, 1);
        for (int index = 0; index < kMaterials; ++index) {
            Material& material = Lit(MaterialColor(index));
            for (int cube = 0; cube < kRenderers / kMaterials; ++cube) {
                // Braces evaluate their elements from left to right, which fixes the order of the
                // random draws. The cubes lie 40 to 120 ahead and at most 20 to each side, so the
                // farthest centre is about 123 away, inside the shadow distance of 150.
                const Vector3 place = {20 * share(random), 20 * share(random), 80 + 40 * share(random)};
                AddShape(PrimitiveType::Cube, place, Vector3::One(), material);
                matrices[index].push_back(Matrix4x4::Translate(place));
            }
        }
        RunFrame();
    }

    // Indexed by material, so that Draw sets each colour once for its 100 cubes.
    std::vector<Matrix4x4> matrices[kMaterials];
};

Scene& SharedScene() {
    static Scene scene;
    return scene;
}

/// Notes the GL state that the draws before it left, and repeats those draws without the engine.
class BarePass : public ScriptableRenderEventPass {
public:
    void Execute(ScriptableRenderer&, RenderContext&, CullResults&, RenderingData&) override {
        glGetIntegerv(GL_CURRENT_PROGRAM, &m_program);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_framebuffer);
        glGetIntegerv(GL_VIEWPORT, m_viewport);
        // GL gives -1 for a uniform that a program lacks and ignores writes to -1, so one Draw can
        // serve programs with and without a colour.
        m_matrixLocation = glGetUniformLocation(m_program, "_ObjectToWorld");
        m_colorLocation = glGetUniformLocation(m_program, "_Color");
        m_indexCount = static_cast<GLsizei>(Mesh::Primitive(PrimitiveType::Cube).Triangles().size());
    }

    // Restores the framebuffer, viewport and program only; the vertex array and other state are
    // used as they are bound at the time.
    void Draw(const Scene& scene) const {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
        glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
        glUseProgram(m_program);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        for (int material = 0; material < kMaterials; ++material) {
            const Color color = MaterialColor(material);
            glUniform4f(m_colorLocation, color.r, color.g, color.b, color.a);
            for (const Matrix4x4& matrix : scene.matrices[material]) {
                glUniformMatrix4fv(m_matrixLocation, 1, GL_FALSE, matrix.m);
                // The null pointer is an offset of 0 into the bound index buffer.
                glDrawElements(GL_TRIANGLES, m_indexCount, GL_UNSIGNED_INT, nullptr);
            }
        }
    }

private:
    GLint m_program = 0;
    GLint m_framebuffer = 0;
    GLint m_viewport[4] = {};
    GLint m_matrixLocation = -1;
    GLint m_colorLocation = -1;
    GLsizei m_indexCount = 0;
};

void FrameOurs(benchmark::State& state) {
    // Builds the scene first if need be, so that its own frame is not in the draw count.
    SharedScene();
    const int64_t drawsBefore = Graphics::DrawCallCount();
    for (auto _ : state) {
        Scene::RunFrame();
        // Waits for the GPU, so that its work is timed and not just the queuing of commands.
        glFinish();
    }
    state.counters["draws"] = static_cast<double>((Graphics::DrawCallCount() - drawsBefore) / state.iterations());
}

void FrameBare(benchmark::State& state) {
    const Scene& scene = SharedScene();
    // One pass for each set of draws, since each keeps a single program and framebuffer.
    const auto shadows = std::make_shared<BarePass>();
    const auto opaques = std::make_shared<BarePass>();
    HVPipeline::AddRenderEventPass(&scene.GetCamera(), RenderPassEvent::BeforeRenderingOpaques, shadows);
    HVPipeline::AddRenderEventPass(&scene.GetCamera(), RenderPassEvent::AfterRenderingOpaques, opaques);
    // Runs the hooked passes, which fills in the state that Draw needs.
    Scene::RunFrame();
    for (auto _ : state) {
        shadows->Draw(scene);
        opaques->Draw(scene);
        glFinish();
    }
}

const bench::Comparison kFrame("render/frame", 1.4, &FrameOurs, &FrameBare);

}  // namespace
