/*
 * Simulates particles in storage reserved once in Awake, whose capacity caps how many can live.
 * Update ages, retires and moves the particles already in flight, then emits what the bursts and
 * the rate owe, and finally derives the drawn position, size and colour from the simulated state.
 * Emission must follow the movement loop, because new particles receive their share of the frame
 * as they are created and would otherwise fly it twice.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace spinshot {

namespace {

// Game seconds within this of each other are one moment: frames of 1/60 s, added up in
// floats, miss whole seconds by a few millionths.
constexpr float kTimeTolerance = 1e-5f;

// Moves a particle `seconds` on under constant gravity; exact for any step length.
void Fly(Particle& particle, const glm::vec3& gravity, float seconds)
{
    // The position must be moved first, as it needs the velocity from the start of the step. With
    // velocity 2, gravity -10 and 0.5 s, it changes by 1 - 1.25 = -0.25 and the velocity becomes
    // -3.
    particle.spacePosition += particle.velocity * seconds + 0.5f * gravity * (seconds * seconds);
    particle.velocity += gravity * seconds;
}

}  // namespace

void ParticleSystem::Awake()
{
    // A negative maximum is raised to 0, since the cast would make it a huge size.
    particles.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    if (playOnAwake)
        Play();
}

void ParticleSystem::Play()
{
    // Update walks the bursts once with nextBurst and stops at the first one not yet due, so they
    // must be in time order.
    std::sort(bursts.begin(), bursts.end(), [](const ParticleBurst& a, const ParticleBurst& b) {
        return a.timeSeconds < b.timeSeconds;
    });
    playSeconds = 0.0f;
    nextBurst = 0;
    rateCarry = 0.0f;
    // Without this reset, the first trail would stretch from wherever the rate last emitted.
    lastOrigin = GetTransform().Position();
    playing = true;
}

void ParticleSystem::Stop()
{
    // Only emission ends; live particles fly on until their lifetime is over.
    playing = false;
}

void ParticleSystem::Emit(int count)
{
    EmitMany(count, 0.0f);
    Refresh();
}

void ParticleSystem::EmitMany(int count, float ageSeconds)
{
    if (lifetimeSeconds <= 0.0f) {
        if (!warnedLifetime) {
            warnedLifetime = true;
            Log::Warning("ParticleSystem on '{}': lifetime {} s emits nothing",
                         GetGameObject().name, lifetimeSeconds);
        }
        return;
    }
    // A burst reached so late that its particles would already be gone is skipped.
    if (ageSeconds + kTimeTolerance >= lifetimeSeconds)
        return;
    // In local space the identity is kept, because Refresh applies the object's transform later.
    glm::vec3 origin{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (space == ParticleSpace::World) {
        origin = GetTransform().Position();
        rotation = GetTransform().Rotation();
    }
    for (int i = 0; i < count; ++i)
        EmitOne(origin, rotation, ageSeconds);
}

void ParticleSystem::EmitOne(const glm::vec3& origin, const glm::quat& rotation, float ageSeconds)
{
    // Refusing to grow past the capacity means emplace_back never reallocates.
    if (particles.size() >= particles.capacity()) {
        if (!warnedFull) {
            warnedFull = true;
            Log::Warning("ParticleSystem on '{}' is full at {} particles; the rest are dropped",
                         GetGameObject().name, particles.capacity());
        }
        return;
    }
    // Uniform over the band of the unit sphere between the two angles off +Y.
    float outer = glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f));
    float inner = glm::radians(std::clamp(innerSpreadDegrees, 0.0f, 180.0f));
    // Area on a sphere is proportional to the cosine, so an even draw of the cosine avoids
    // crowding at the pole. The cosine falls as the angle grows, so the larger angle gives the
    // lower bound: 0 and 180 degrees give -1 to 1.
    float cosTheta =
        Random::Range(std::cos(std::max(inner, outer)), std::cos(std::min(inner, outer)));
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = Random::Range(0.0f, glm::two_pi<float>());
    glm::vec3 direction =
        rotation * glm::vec3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));

    Particle& particle = particles.emplace_back();
    particle.spacePosition = origin + direction * emitRadius;
    particle.velocity =
        direction * Random::Range(std::min(minSpeed, maxSpeed), std::max(minSpeed, maxSpeed));
    particle.lifetimeSeconds = lifetimeSeconds;
    particle.ageSeconds = ageSeconds;
    Fly(particle, gravity, ageSeconds);
}

void ParticleSystem::Update()
{
    float dt = Time::DeltaTime();
    for (std::size_t i = 0; i < particles.size();) {
        Particle& particle = particles[i];
        particle.ageSeconds += dt;
        if (particle.ageSeconds + kTimeTolerance >= particle.lifetimeSeconds) {
            // The last particle fills the gap, so removal shifts nothing; i stays put because the
            // particle moved in has not been updated yet.
            particle = particles.back();
            particles.pop_back();
            continue;
        }
        Fly(particle, gravity, dt);
        ++i;
    }

    if (playing) {
        playSeconds += dt;
        // A burst passed over by a long frame is emitted as far into its flight as it got.
        for (; nextBurst < bursts.size(); ++nextBurst) {
            const ParticleBurst& burst = bursts[nextBurst];
            if (burst.timeSeconds > playSeconds + kTimeTolerance)
                break;
            // The tolerance can admit a burst slightly early, so the age is held at 0 or more. A
            // burst at 0.5 s reached at 0.53 s starts 0.03 s old.
            EmitMany(burst.count, std::max(0.0f, playSeconds - burst.timeSeconds));
        }
        if (emitPerSecond > 0.0f)
            EmitOverFrame(dt);
        else if (nextBurst == bursts.size())
            playing = false;
    }
    Refresh();
}

void ParticleSystem::EmitOverFrame(float seconds)
{
    glm::vec3 origin = GetTransform().Position();
    glm::vec3 from = lastOrigin;
    lastOrigin = origin;
    // At 30 per second and frames of 0.02 s the carry reaches 0.6 and emits none, then 1.2, which
    // emits one and keeps 0.2.
    rateCarry += emitPerSecond * seconds;
    int count = static_cast<int>(rateCarry);
    rateCarry -= static_cast<float>(count);
    if (count <= 0 || lifetimeSeconds <= 0.0f)
        return;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (space == ParticleSpace::World) {
        rotation = GetTransform().Rotation();
    } else {
        from = origin = glm::vec3(0.0f);
    }
    // The k-th of the frame's particles left k/count of the way along, and has flown since.
    for (int k = 1; k <= count; ++k) {
        // With a count of 4, the first particle starts a quarter of the way along and has flown
        // three quarters of the frame; the last starts at the object with age 0.
        float along = static_cast<float>(k) / static_cast<float>(count);
        EmitOne(glm::mix(from, origin, along), rotation, (1.0f - along) * seconds);
    }
}

void ParticleSystem::Refresh()
{
    Color tint = material != nullptr ? material->GetColor() : Color(1.0f);
    glm::mat4 toWorld =
        space == ParticleSpace::Local ? GetTransform().LocalToWorld() : glm::mat4(1.0f);
    for (Particle& particle : particles) {
        // The division is sound because nothing is emitted with a lifetime of 0 or less.
        float life = std::clamp(particle.ageSeconds / particle.lifetimeSeconds, 0.0f, 1.0f);
        particle.size = startSize * sizeOverLife.Evaluate(life);
        particle.color = tint * glm::mix(startColor, endColor, life);
        particle.position = glm::vec3(toWorld * glm::vec4(particle.spacePosition, 1.0f));
    }
}

}  // namespace spinshot
