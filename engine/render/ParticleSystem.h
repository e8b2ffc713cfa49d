// An emitter of short-lived particles: timed bursts that fly out in a cone, fall, fade and
// shrink. Simulated in Update with game time; the renderer reads Particles() and draws each
// live one as a camera-facing square `size` world units across, in `color`.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/render/Color.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Material.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace spinshot {

// Where particles live once emitted: World leaves them behind when the object moves, Local
// carries them along with it.
enum class ParticleSpace
{
    World,
    Local
};

struct Particle
{
    glm::vec3 position{0.0f};  // world space: where the renderer draws it
    Color color{1.0f};         // the colour to draw, alpha included
    float size = 0.0f;         // world units across
    // Simulation state, in the system's space (world, or the object's local frame).
    glm::vec3 spacePosition{0.0f};
    glm::vec3 velocity{0.0f};  // units per second
    float ageSeconds = 0.0f;
    float lifetimeSeconds = 0.0f;
};

struct ParticleBurst
{
    float timeSeconds = 0.0f;  // game seconds after the system starts playing
    int count = 1;
};

class ParticleSystem final : public Component
{
public:
    int maxParticles = 32;              // storage reserved at Awake; emission beyond it is dropped
    std::vector<ParticleBurst> bursts;  // each emitted once per Play, when its time is reached
    // Particles per game second emitted while playing, besides the bursts, spread along the
    // way the object moved in the frame (a trail); a system with a rate plays until Stop.
    float emitPerSecond = 0.0f;
    bool playOnAwake = true;
    ParticleSpace space = ParticleSpace::World;

    float lifetimeSeconds = 1.0f;  // game seconds from emission until the particle is gone
    float minSpeed = 1.0f;         // units per second at emission, both ends included
    float maxSpeed = 1.0f;
    // Particles leave along the object's up axis (+Y), at most spreadDegrees off it (0 is a
    // straight jet, 180 every direction) and at least innerSpreadDegrees (90 for both is a
    // flat ring).
    float spreadDegrees = 180.0f;
    float innerSpreadDegrees = 0.0f;
    float emitRadius = 0.0f;  // particles start this far out along their direction
    glm::vec3 gravity{0.0f};  // units per second squared, in the system's space

    float startSize = 0.1f;                      // world units across
    Curve sizeOverLife = Curve::Constant(1.0f);  // times startSize, over life fraction 0 to 1
    Color startColor{1.0f};
    Color endColor{1.0f};  // the colour goes linearly from start to end over the life
    // Its main colour, read every frame, tints every particle (white when unset); the renderer
    // may also take its shader name.
    MaterialRef material;

    // The live particles, in no particular order.
    const std::vector<Particle>& Particles() const { return particles; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    // How many particles fit without allocating.
    int Capacity() const { return static_cast<int>(particles.capacity()); }
    bool IsPlaying() const { return playing; }

    // Starts the burst schedule from time zero; live particles stay.
    void Play();
    void Stop();
    // Emits `count` particles at once, as far as there is room.
    void Emit(int count);
    void Clear() { particles.clear(); }

    ~ParticleSystem() override { EnabledList<ParticleSystem>::Remove(*this); }
    void Awake() override;
    void Update() override;
    // Listed for the renderer while enabled on an active object.
    void OnEnable() override { EnabledList<ParticleSystem>::Add(*this); }
    void OnDisable() override { EnabledList<ParticleSystem>::Remove(*this); }

private:
    friend class EnabledList<ParticleSystem>;
    int enabledSlot = -1;
    // Adds one particle `ageSeconds` into its flight, if there is room.
    void EmitOne(const glm::vec3& origin, const glm::quat& rotation, float ageSeconds);
    void EmitMany(int count, float ageSeconds);
    // The rate's share of a frame of `seconds`, from where the object was to where it is.
    void EmitOverFrame(float seconds);
    // Works out what the renderer reads: world position, colour and size.
    void Refresh();

    std::vector<Particle> particles;
    float playSeconds = 0.0f;
    std::size_t nextBurst = 0;
    float rateCarry = 0.0f;      // the fraction of a particle the rate owes
    glm::vec3 lastOrigin{0.0f};  // where the rate emitted last, world space
    bool playing = false;
    bool warnedFull = false;
    bool warnedLifetime = false;
};

}  // namespace spinshot
