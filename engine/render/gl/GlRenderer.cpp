#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ViewFrustum.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlUiRenderer.h"
#include "engine/ui/FontFace.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace spinshot {

namespace {

constexpr int kShadowMapSize = 1024;
// The shadowed part of the view: from the near plane to this far, world units.
constexpr float kShadowDistance = 14.0f;
// Casters this far towards the sun from the shadowed part still cast into it (tall towers).
constexpr float kShadowCasterReach = 100.0f;
// Batches of more instances than this are culled instance by instance against each pass's view
// (a tall tower's tiers above the picture); smaller ones are drawn whole: testing them would cost
// more than it saves, and their draw calls do not come and go with the view.
constexpr int kCullFromInstances = 64;
// Fog blends surfaces into the background between these distances from the camera.
constexpr glm::vec2 kFogDistances{30.0f, 110.0f};
// ... and with depth under the road surface (height 0), between these depths.
constexpr glm::vec2 kDepthFog{0.5f, 6.0f};
// Samples per pixel of a camera's offscreen picture, resolved into its texture; fewer when GL
// allows fewer.
constexpr int kTargetSamples = 4;

struct ParticleInstance
{
    glm::vec4 centreSize{0.0f};  // world position, then size in world units
    Color color{1.0f};
};

// What the lit shader needs of the scene's light.
struct Lighting
{
    glm::vec3 toLight{0.0f, 1.0f, 0.0f};
    glm::vec3 color{0.0f};
    glm::vec3 ambient{0.7f};
    float shadowStrength = 0.0f;
};

Lighting LightingOf(const Light* light)
{
    if (light == nullptr)
        return {};
    glm::vec3 direction = light->Direction();
    float length = glm::length(direction);
    Lighting lighting;
    lighting.toLight = length > 0.0f ? -direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    lighting.color = glm::vec3(light->color) * light->intensity;
    lighting.ambient = glm::vec3(light->ambientColor) * light->ambientStrength;
    lighting.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    return lighting;
}

// The sun's view of the part of the camera's view that gets shadows: the box around that part
// as the sun sees it, its sides rounded up and its corner snapped to whole shadow texels so that
// shadow edges do not crawl while the camera moves. (With the sun turning with the view, as the
// game's camera turns it, the box keeps its size.)
glm::mat4 FitShadow(const Camera& camera, const glm::vec3& toLight, float& texelWorldSize)
{
    float sliceFar = std::max(std::min(camera.farClip, kShadowDistance), camera.nearClip + 1.0f);
    glm::mat4 slice = glm::perspective(glm::radians(camera.fieldOfViewDegrees), camera.aspect,
                                       camera.nearClip, sliceFar);
    glm::mat4 toWorld = glm::inverse(slice * camera.ViewMatrix());
    glm::vec3 up = std::abs(toLight.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0, 1, 0);
    glm::mat4 turn = glm::lookAt(glm::vec3(0.0f), -toLight, up);
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (int k = 0; k < 8; ++k) {
        glm::vec4 ndc((k & 1) != 0 ? 1.0f : -1.0f, (k & 2) != 0 ? 1.0f : -1.0f,
                      (k & 4) != 0 ? 1.0f : -1.0f, 1.0f);
        glm::vec4 world = toWorld * ndc;
        glm::vec3 seen = glm::vec3(turn * glm::vec4(glm::vec3(world) / world.w, 1.0f));
        low = glm::min(low, seen);
        high = glm::max(high, seen);
    }
    glm::vec2 size = glm::ceil(glm::vec2(high - low) * 2.0f) * 0.5f;
    glm::vec2 texel = size / static_cast<float>(kShadowMapSize);
    texelWorldSize = std::max(texel.x, texel.y);
    glm::vec2 corner = glm::floor(glm::vec2(low) / texel) * texel;
    // The eye frame looks down -Z: the nearest depth is -high.z.
    glm::mat4 box = glm::ortho(corner.x, corner.x + size.x, corner.y, corner.y + size.y,
                               -high.z - kShadowCasterReach, -low.z);
    return box * turn;
}

void SetMatrix(GLint location, const glm::mat4& matrix)
{
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(matrix));
}

void SetVector(GLint location, const glm::vec3& vector)
{
    glUniform3fv(location, 1, glm::value_ptr(vector));
}

// Grows a stream buffer when needed and replaces its content; `capacity` is in bytes.
void Stream(GLuint buffer, const void* data, std::size_t bytes, std::size_t& capacity)
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity)
        capacity = std::max(bytes, 2 * capacity);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

struct GlRenderer::State
{
    std::unique_ptr<GlProgram> lit;
    std::unique_ptr<GlProgram> shadow;
    std::unique_ptr<GlProgram> gradient;
    std::unique_ptr<GlProgram> particles;
    std::unique_ptr<GlProgram> fxaa;  // only when the window has no multisampling
    std::unique_ptr<GlUiRenderer> ui;
    GlMeshCache meshes;
    GLuint instanceBuffer = 0;
    std::size_t instanceCapacity = 0;
    GLuint particleBuffer = 0;
    std::size_t particleCapacity = 0;
    GLuint particleArray = 0;
    GLuint emptyArray = 0;  // core GL draws nothing without a bound vertex array
    GLuint shadowFramebuffer = 0;
    GLuint shadowTexture = 0;
    // Above 1 the window's own framebuffer smooths edges; otherwise the frame goes through
    // sceneTarget and an FXAA pass.
    int windowSamples = 0;
    std::unique_ptr<GlFramebuffer> sceneTarget;
    bool loggedSceneTarget = false;
    // The offscreen pictures of cameras with a target texture, by texture id: the texture the
    // UI samples and, when GL allows, a multisampled picture resolved into it.
    struct CameraTarget
    {
        std::unique_ptr<GlFramebuffer> picture;
        std::unique_ptr<GlFramebuffer> samples;
    };
    std::unordered_map<TextureId, CameraTarget> targets;
    int targetSamples = 0;
    bool loggedTarget = false;

    DrawList drawList;
    // One pass's share of the draw list: the instances it may show, batch by batch.
    struct PassBatch
    {
        const DrawBatch* batch;
        int firstInstance;
        int instanceCount;
        float nearest;  // squared distance of its nearest instance to the eye, when sorted
    };
    std::vector<DrawInstance> passInstances;
    std::vector<glm::vec4> instanceSpheres;
    bool spheresCurrent = false;
    std::vector<PassBatch> passBatches;
    std::vector<Camera*> cameras;
    std::vector<ParticleInstance> particleInstances;
    int drawCalls = 0;
    int drawCallsLastFrame = 0;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State()
    {
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteBuffers(1, &particleBuffer);
        glDeleteVertexArrays(1, &particleArray);
        glDeleteVertexArrays(1, &emptyArray);
        glDeleteFramebuffers(1, &shadowFramebuffer);
        glDeleteTextures(1, &shadowTexture);
    }

    // Gathers the scene and uploads this frame's particles.
    void Prepare();
    // Picks and uploads the instances one pass draws: every batch (only the shadow casters when
    // `castersOnly`), large ones without the instances `view` cannot show. With an eye, nearer
    // instances and batches come first, so that hidden surfaces fail the depth test before
    // they are shaded.
    void BuildPass(const ViewFrustum& view, bool castersOnly, const glm::vec3* eye = nullptr);
    // The world sphere around each instance of the batches culled instance by instance (the
    // others' entries are left unset), worked out once a frame for every pass.
    const std::vector<glm::vec4>& InstanceSpheres();
    // Draws the pass built last with the bound program.
    void DrawPass();
    // The enabled cameras that draw on the screen (none of them with a target texture), by
    // rising depth, into `framebuffer`.
    void DrawCameras(GLuint framebuffer, glm::ivec2 size);
    // The enabled cameras with a target texture, each into its own picture, which the UI then
    // shows under the camera's texture id.
    void DrawTargets();
    // The picture of `camera`'s target, made or remade at its size; nullptr when GL refuses
    // it (logged once).
    CameraTarget* TargetOf(const Camera& camera);
    // The scene's first enabled light.
    static Lighting SceneLighting();
    // Whether an enabled camera draws on the screen (not into a target texture).
    static bool AnyScreenCamera();
    void DrawView(Camera& camera, const Lighting& lighting, GLuint framebuffer, glm::ivec2 size);
    // The sun's depth picture for `camera`; returns the matrix that looks it up.
    glm::mat4 DrawShadows(const Camera& camera, const Lighting& lighting, float& texelWorldSize);
    void DrawBackground(glm::ivec2 size);
    void DrawBatches(const Camera& camera, const Lighting& lighting, const glm::mat4& sunMatrix,
                     float texelWorldSize, glm::ivec2 size);
    void DrawParticles(const Camera& camera);
    // Smooths `source` into `framebuffer`.
    void DrawFxaa(const GlFramebuffer& source, GLuint framebuffer, glm::ivec2 size);
    // Leaves GL as a later drawer (the UI) expects it: window framebuffer, nothing bound, no
    // depth test or culling.
    static void RestoreDefaults();
};

Result<std::unique_ptr<GlRenderer>> GlRenderer::Create(FontRasterizer* font)
{
    FontSet fonts;
    fonts.faces.fill(font);
    return Create(fonts);
}

Result<std::unique_ptr<GlRenderer>> GlRenderer::Create(const FontSet& fonts)
{
    using Created = Result<std::unique_ptr<GlRenderer>>;
    bool desktop = epoxy_is_desktop_gl();
    int version = epoxy_gl_version();
    if (version < (desktop ? 33 : 30))
        return Created::Failure(fmt::format(
            "the GL context is {} {}.{}; the renderer needs {}", desktop ? "OpenGL" : "OpenGL ES",
            version / 10, version % 10, desktop ? "OpenGL 3.3 core" : "OpenGL ES 3.0"));

    auto state = std::make_unique<State>();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &state->windowSamples);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    state->targetSamples = std::min(kTargetSamples, static_cast<int>(maxSamples));
    struct ProgramSource
    {
        std::unique_ptr<GlProgram>* program;
        const char* name;
        const char* vertex;
        const char* fragment;
    };
    const std::array<ProgramSource, 5> sources{{
        {&state->lit, "lit", glsl::kLitVertex, glsl::kLitFragment},
        {&state->shadow, "shadow", glsl::kShadowVertex, glsl::kShadowFragment},
        {&state->gradient, "gradient", glsl::kFullScreenVertex, glsl::kGradientFragment},
        {&state->particles, "particles", glsl::kParticleVertex, glsl::kParticleFragment},
        {&state->fxaa, "fxaa", glsl::kFullScreenVertex, glsl::kFxaaFragment},
    }};
    for (const ProgramSource& source : sources) {
        // Only a window without multisampling smooths edges with its own pass.
        if (source.program == &state->fxaa && state->windowSamples > 1)
            continue;
        Result<std::unique_ptr<GlProgram>> built =
            GlProgram::Create(source.name, source.vertex, source.fragment);
        if (!built.Ok())
            return Created::Failure(built.Error());
        *source.program = std::move(built.Value());
    }

    Result<std::unique_ptr<GlUiRenderer>> ui = GlUiRenderer::Create(fonts);
    if (!ui.Ok())
        return Created::Failure(ui.Error());
    state->ui = std::move(ui.Value());

    glGenBuffers(1, &state->instanceBuffer);
    glGenBuffers(1, &state->particleBuffer);
    glGenVertexArrays(1, &state->emptyArray);
    glGenVertexArrays(1, &state->particleArray);
    glBindVertexArray(state->particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, state->particleBuffer);
    for (GLuint location = 0; location < 2; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), nullptr);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, color)));
    glBindVertexArray(0);

    glGenTextures(1, &state->shadowTexture);
    glBindTexture(GL_TEXTURE_2D, state->shadowTexture);
    // 16 bits resolve the sun's depth range to a few millimetres, at half the memory of 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &state->shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, state->shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, state->shadowTexture,
                           0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        return Created::Failure(fmt::format("shadow map {0}x{0}: GL framebuffer status {1:#x}",
                                            kShadowMapSize, status));

    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(state)));
}

GlRenderer::GlRenderer(std::unique_ptr<State> state) : state(std::move(state)) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::RenderFrame(World& world, glm::ivec2 drawableSize)
{
    State& s = *state;
    s.drawCalls = 0;
    if (drawableSize.x < 1 || drawableSize.y < 1) {  // a minimised window
        s.drawCallsLastFrame = 0;
        return;
    }
    s.Prepare();
    s.DrawTargets();
    // Without a camera on the screen the picture is a plain clear (and the background): it
    // has no edges to smooth, so it goes straight to the window.
    bool smoothed = s.windowSamples > 1 || !s.AnyScreenCamera();
    if (!smoothed && (s.sceneTarget == nullptr || s.sceneTarget->Size() != drawableSize)) {
        s.sceneTarget.reset();
        Result<std::unique_ptr<GlFramebuffer>> target = GlFramebuffer::Create(drawableSize, 0);
        if (target.Ok()) {
            s.sceneTarget = std::move(target.Value());
        } else if (!s.loggedSceneTarget) {
            s.loggedSceneTarget = true;
            Log::Warning("GlRenderer: no edge smoothing: {}", target.Error());
        }
    }
    if (smoothed || s.sceneTarget == nullptr) {
        s.DrawCameras(0, drawableSize);
    } else {
        s.DrawCameras(s.sceneTarget->Id(), drawableSize);
        s.DrawFxaa(*s.sceneTarget, 0, drawableSize);
    }
    // Over the smoothed picture: the UI smooths its own edges.
    s.ui->Draw(world, 0, drawableSize);
    State::RestoreDefaults();
    s.drawCallsLastFrame = s.drawCalls + s.ui->DrawCallsLastFrame();
}

Result<RgbaImage> GlRenderer::Capture(World& world, glm::ivec2 drawableSize, int scale)
{
    using Captured = Result<RgbaImage>;
    if (scale < 1)
        return Captured::Failure(fmt::format("capture scale {}: it must be 1 or more", scale));
    glm::ivec2 size = drawableSize * scale;
    State& s = *state;
    Result<std::unique_ptr<GlFramebuffer>> scene = GlFramebuffer::Create(size, s.windowSamples);
    if (!scene.Ok())
        return Captured::Failure("capture: " + scene.Error());
    Result<std::unique_ptr<GlFramebuffer>> picture = GlFramebuffer::Create(size, 0);
    if (!picture.Ok())
        return Captured::Failure("capture: " + picture.Error());

    s.Prepare();
    s.DrawTargets();
    s.DrawCameras(scene.Value()->Id(), size);
    if (s.windowSamples > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.Value()->Id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture.Value()->Id());
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    } else {
        s.DrawFxaa(*scene.Value(), picture.Value()->Id(), size);
    }
    s.ui->Draw(world, picture.Value()->Id(), size);

    RgbaImage image;
    image.width = size.x;
    image.height = size.y;
    image.pixels.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4u);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.Value()->Id());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    State::RestoreDefaults();
    // GL reads rows from the bottom.
    std::size_t row = static_cast<std::size_t>(size.x) * 4u;
    std::vector<std::uint8_t> swap(row);
    for (int top = 0, bottom = size.y - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = image.pixels.data() + static_cast<std::size_t>(top) * row;
        std::uint8_t* b = image.pixels.data() + static_cast<std::size_t>(bottom) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return image;
}

int GlRenderer::DrawCallsLastFrame() const
{
    return state->drawCallsLastFrame;
}

GlUiRenderer& GlRenderer::Ui()
{
    return *state->ui;
}

void GlRenderer::State::Prepare()
{
    meshes.DropUnused();
    drawList.Gather(EnabledList<MeshRenderer>::Items());
    spheresCurrent = false;

    particleInstances.clear();
    for (const ParticleSystem* system : EnabledList<ParticleSystem>::Items())
        for (const Particle& particle : system->Particles())
            particleInstances.push_back(
                {glm::vec4(particle.position, particle.size), particle.color});
    if (!particleInstances.empty())
        Stream(particleBuffer, particleInstances.data(),
               particleInstances.size() * sizeof(ParticleInstance), particleCapacity);
}

Lighting GlRenderer::State::SceneLighting()
{
    const std::vector<Light*>& lights = EnabledList<Light>::Items();
    return LightingOf(lights.empty() ? nullptr : lights.front());
}

bool GlRenderer::State::AnyScreenCamera()
{
    const std::vector<Camera*>& all = EnabledList<Camera>::Items();
    return std::any_of(all.begin(), all.end(),
                       [](const Camera* camera) { return camera->targetTexture == kNoTexture; });
}

void GlRenderer::State::DrawCameras(GLuint framebuffer, glm::ivec2 size)
{
    Lighting lighting = SceneLighting();
    cameras.clear();
    for (Camera* camera : EnabledList<Camera>::Items())
        if (camera->targetTexture == kNoTexture)
            cameras.push_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (cameras.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawBackground(size);
        return;
    }
    for (Camera* camera : cameras)
        DrawView(*camera, lighting, framebuffer, size);
}

GlRenderer::State::CameraTarget* GlRenderer::State::TargetOf(const Camera& camera)
{
    auto found = targets.find(camera.targetTexture);
    if (found != targets.end() && found->second.picture->Size() == camera.targetSize)
        return &found->second;
    if (found != targets.end()) {
        ui->UnregisterTexture(camera.targetTexture);
        targets.erase(found);
    }
    Result<std::unique_ptr<GlFramebuffer>> picture = GlFramebuffer::Create(camera.targetSize, 0);
    if (!picture.Ok()) {
        if (!loggedTarget) {
            loggedTarget = true;
            Log::Warning("GlRenderer: camera '{}' draws nothing into texture {}: {}",
                         camera.GetGameObject().name, camera.targetTexture, picture.Error());
        }
        return nullptr;
    }
    CameraTarget target;
    target.picture = std::move(picture.Value());
    if (targetSamples > 1) {
        // Without samples the picture's edges stay jagged, which is no reason to drop it.
        Result<std::unique_ptr<GlFramebuffer>> samples =
            GlFramebuffer::Create(camera.targetSize, targetSamples);
        if (samples.Ok())
            target.samples = std::move(samples.Value());
    }
    ui->RegisterTexture(camera.targetTexture, target.picture->ColorTexture());
    return &targets.insert_or_assign(camera.targetTexture, std::move(target)).first->second;
}

void GlRenderer::State::DrawTargets()
{
    Lighting lighting = SceneLighting();
    cameras.clear();
    for (Camera* camera : EnabledList<Camera>::Items())
        if (camera->targetTexture != kNoTexture)
            cameras.push_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameras) {
        CameraTarget* target = TargetOf(*camera);
        if (target == nullptr)
            continue;
        glm::ivec2 size = camera->targetSize;
        if (target->samples == nullptr) {
            DrawView(*camera, lighting, target->picture->Id(), size);
            continue;
        }
        DrawView(*camera, lighting, target->samples->Id(), size);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target->samples->Id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->picture->Id());
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
}

void GlRenderer::State::DrawView(Camera& camera, const Lighting& lighting, GLuint framebuffer,
                                 glm::ivec2 size)
{
    camera.aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    camera.CountRenderedFrame();
    float texelWorldSize = 0.0f;
    glm::mat4 sunMatrix = DrawShadows(camera, lighting, texelWorldSize);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    const Color& clear = camera.backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, camera.solidBackground ? clear.a : 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawBatches(camera, lighting, sunMatrix, texelWorldSize, size);
    // After the opaque scene, so only the pixels it leaves uncovered shade the gradient.
    if (!camera.solidBackground)
        DrawBackground(size);
    DrawParticles(camera);
}

glm::mat4 GlRenderer::State::DrawShadows(const Camera& camera, const Lighting& lighting,
                                         float& texelWorldSize)
{
    glm::mat4 sunMatrix = FitShadow(camera, lighting.toLight, texelWorldSize);
    if (lighting.shadowStrength <= 0.0f)
        return sunMatrix;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Only the faces turned away from the sun go into the map, so lit faces never shadow
    // themselves; the sun's view is not mirrored, so outward faces wind counter-clockwise.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    glUseProgram(shadow->Id());
    SetMatrix(shadow->Uniform("uLightViewProjection"), sunMatrix);
    BuildPass(ViewFrustum(sunMatrix), true);
    DrawPass();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    return sunMatrix;
}

void GlRenderer::State::DrawBackground(glm::ivec2 size)
{
    const Material* background = drawList.Background();
    if (background == nullptr)
        return;
    // At the far plane, behind everything drawn before it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(gradient->Id());
    SetVector(gradient->Uniform("uBackgroundTop"), glm::vec3(background->GetColor()));
    SetVector(gradient->Uniform("uBackgroundBottom"), glm::vec3(background->GetColor("_Color2")));
    glUniform1f(gradient->Uniform("uTargetHeight"), static_cast<float>(size.y));
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void GlRenderer::State::DrawBatches(const Camera& camera, const Lighting& lighting,
                                    const glm::mat4& sunMatrix, float texelWorldSize,
                                    glm::ivec2 size)
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The camera's view is mirrored on the way into GL's eye frame (see Camera::ViewMatrix),
    // so faces seen from outside wind clockwise on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    // Far surfaces fade into what shows behind them.
    const Material* background = camera.solidBackground ? nullptr : drawList.Background();
    Color top = background != nullptr ? background->GetColor() : camera.backgroundColor;
    Color bottom = background != nullptr ? background->GetColor("_Color2") : camera.backgroundColor;
    const GlProgram& program = *lit;
    glUseProgram(program.Id());
    glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    SetMatrix(program.Uniform("uViewProjection"), viewProjection);
    SetMatrix(program.Uniform("uLightViewProjection"), sunMatrix);
    glUniform1f(program.Uniform("uNormalOffset"), 1.5f * texelWorldSize);
    SetVector(program.Uniform("uToLight"), lighting.toLight);
    SetVector(program.Uniform("uLightColor"), lighting.color);
    SetVector(program.Uniform("uAmbient"), lighting.ambient);
    glUniform1f(program.Uniform("uShadowStrength"), lighting.shadowStrength);
    glUniform1i(program.Uniform("uShadowMap"), 0);
    float texel = 1.0f / static_cast<float>(kShadowMapSize);
    glUniform2f(program.Uniform("uShadowTexel"), texel, texel);
    SetVector(program.Uniform("uCameraPosition"), camera.GetTransform().Position());
    glUniform2f(program.Uniform("uFog"), kFogDistances.x, kFogDistances.y);
    glUniform2f(program.Uniform("uDepthFog"), kDepthFog.x, kDepthFog.y);
    SetVector(program.Uniform("uBackgroundTop"), glm::vec3(top));
    SetVector(program.Uniform("uBackgroundBottom"), glm::vec3(bottom));
    glUniform1f(program.Uniform("uTargetHeight"), static_cast<float>(size.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);

    glm::vec3 eye = camera.GetTransform().Position();
    BuildPass(ViewFrustum(viewProjection), false, &eye);
    DrawPass();
}

void GlRenderer::State::BuildPass(const ViewFrustum& view, bool castersOnly, const glm::vec3* eye)
{
    passInstances.clear();
    passBatches.clear();
    const std::vector<DrawInstance>& instances = drawList.Instances();
    for (const DrawBatch& batch : drawList.Batches()) {
        if (castersOnly && !batch.castShadows)
            continue;
        auto first = instances.begin() + batch.firstInstance;
        auto end = first + batch.instanceCount;
        int start = static_cast<int>(passInstances.size());
        if (batch.instanceCount <= kCullFromInstances) {
            passInstances.insert(passInstances.end(), first, end);
        } else {
            const glm::vec4* sphere = InstanceSpheres().data() + batch.firstInstance;
            for (auto it = first; it != end; ++it, ++sphere)
                if (view.MayShow(glm::vec3(*sphere), sphere->w))
                    passInstances.push_back(*it);
        }
        int count = static_cast<int>(passInstances.size()) - start;
        if (count == 0)
            continue;
        float nearest = 0.0f;
        if (eye != nullptr) {
            // By the middle of each instance's mesh: a tier's segments share their origin.
            const glm::vec3 middle = meshes.Bind(batch.mesh, instanceBuffer).boundsCentre;
            auto distance = [eye, &middle](const DrawInstance& instance) {
                glm::vec3 away = glm::vec3(instance.model * glm::vec4(middle, 1.0f)) - *eye;
                return glm::dot(away, away);
            };
            auto from = passInstances.begin() + start;
            std::sort(from, passInstances.end(), [&](const DrawInstance& a, const DrawInstance& b) {
                return distance(a) < distance(b);
            });
            nearest = distance(*from);
        }
        passBatches.push_back({&batch, start, count, nearest});
    }
    if (eye != nullptr)
        std::stable_sort(
            passBatches.begin(), passBatches.end(),
            [](const PassBatch& a, const PassBatch& b) { return a.nearest < b.nearest; });
    Stream(instanceBuffer, passInstances.data(), passInstances.size() * sizeof(DrawInstance),
           instanceCapacity);
}

const std::vector<glm::vec4>& GlRenderer::State::InstanceSpheres()
{
    if (spheresCurrent)
        return instanceSpheres;
    spheresCurrent = true;
    const std::vector<DrawInstance>& instances = drawList.Instances();
    instanceSpheres.resize(instances.size());
    for (const DrawBatch& batch : drawList.Batches()) {
        if (batch.instanceCount <= kCullFromInstances)
            continue;
        const GlMeshCache::Uploaded& mesh = meshes.Bind(batch.mesh, instanceBuffer);
        for (int i = batch.firstInstance; i < batch.firstInstance + batch.instanceCount; ++i) {
            const glm::mat4& model = instances[static_cast<std::size_t>(i)].model;
            glm::vec3 centre = glm::vec3(model * glm::vec4(mesh.boundsCentre, 1.0f));
            float scaleSquared = std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                           glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                           glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))});
            instanceSpheres[static_cast<std::size_t>(i)] =
                glm::vec4(centre, mesh.boundsRadius * std::sqrt(scaleSquared));
        }
    }
    return instanceSpheres;
}

void GlRenderer::State::DrawPass()
{
    for (const PassBatch& pass : passBatches) {
        const GlMeshCache::Uploaded& mesh = meshes.Bind(pass.batch->mesh, instanceBuffer);
        GlMeshCache::PointInstances(static_cast<std::size_t>(pass.firstInstance),
                                    sizeof(DrawInstance));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                pass.instanceCount);
        ++drawCalls;
    }
}

void GlRenderer::State::DrawParticles(const Camera& camera)
{
    if (particleInstances.empty())
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(particles->Id());
    SetMatrix(particles->Uniform("uViewProjection"),
              camera.ProjectionMatrix() * camera.ViewMatrix());
    SetVector(particles->Uniform("uCameraRight"), camera.GetTransform().Right());
    SetVector(particles->Uniform("uCameraUp"), camera.GetTransform().Up());
    glBindVertexArray(particleArray);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particleInstances.size()));
    ++drawCalls;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::State::DrawFxaa(const GlFramebuffer& source, GLuint framebuffer, glm::ivec2 size)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(fxaa->Id());
    glUniform1i(fxaa->Uniform("uPicture"), 0);
    glUniform2f(fxaa->Uniform("uTexel"), 1.0f / static_cast<float>(source.Size().x),
                1.0f / static_cast<float>(source.Size().y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.ColorTexture());
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
}

void GlRenderer::State::RestoreDefaults()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
}

}  // namespace spinshot
