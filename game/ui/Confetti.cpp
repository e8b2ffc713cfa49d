#include "game/ui/Confetti.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace spinshot {

namespace {

// Launch speeds across in screen widths per second and up in screen heights per second (canvas
// units over the canvas's size): up to near the top, and at most most of the way across, on any
// screen shape; the air then slows them and they fall at a drift.
constexpr float kMinAcross = 0.3f;
constexpr float kMaxAcross = 1.1f;
constexpr float kMinUp = 1.9f;
constexpr float kMaxUp = 2.5f;
constexpr float kGravity = 1.5f;     // screen heights per second squared
constexpr float kDrag = 1.2f;        // of the velocity, per second
constexpr float kFallSpeed = 0.22f;  // screen heights per second at most
constexpr float kSway = 0.06f;       // screen heights per second of side drift, with the flutter
constexpr float kMinSpin = 5.0f;
constexpr float kMaxSpin = 12.0f;
constexpr float kFadeSeconds = 0.7f;

}  // namespace

float Confetti::PieceAlpha(int index) const
{
    const Image* image = pieces[static_cast<std::size_t>(index)].image.Get();
    return image != nullptr ? image->color.a : 0.0f;
}

void Confetti::Start()
{
    const RectTransform* screen = GetGameObject().GetComponent<RectTransform>();
    glm::vec2 size = screen != nullptr ? screen->Size() : glm::vec2(1080.0f, 1920.0f);
    float height = std::max(size.y, 1.0f);
    screenHeight = height;
    const Transform& transform = GetTransform();
    pieces.reserve(static_cast<std::size_t>(transform.ChildCount()));
    for (int i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.Child(i).GetGameObject();
        Piece& piece = pieces.emplace_back();
        piece.rect = Handle<RectTransform>(child.GetComponent<RectTransform>());
        piece.image = Handle<Image>(child.GetComponent<Image>());
        piece.baseAlpha = piece.image ? piece.image->color.a : 1.0f;
        // Every other piece from the left corner, the rest from the right, towards the middle.
        bool left = i % 2 == 0;
        piece.position = {left ? 0.0f : size.x, size.y};
        piece.velocity = {(left ? 1.0f : -1.0f) * Random::Range(kMinAcross, kMaxAcross) * size.x,
                          -Random::Range(kMinUp, kMaxUp) * height};
        piece.spin = Random::Range(0.0f, 6.2831853f);
        piece.spinRate = Random::Range(kMinSpin, kMaxSpin);
        Show(piece, piece.baseAlpha);
    }
}

void Confetti::Update()
{
    float dt = Time::DeltaTime();
    ageSeconds += dt;
    float fade = std::clamp((seconds - ageSeconds) / kFadeSeconds, 0.0f, 1.0f);
    float slow = std::exp(-kDrag * dt);
    for (Piece& piece : pieces) {
        piece.velocity *= slow;
        piece.velocity.y =
            std::min(piece.velocity.y + kGravity * screenHeight * dt, kFallSpeed * screenHeight);
        piece.spin += piece.spinRate * dt;
        float sway = kSway * screenHeight * std::sin(piece.spin * 0.5f);
        piece.position += (piece.velocity + glm::vec2(sway, 0.0f)) * dt;
        Show(piece, piece.baseAlpha * fade);
    }
}

void Confetti::Show(Piece& piece, float alpha)
{
    if (RectTransform* rect = piece.rect.Get()) {
        rect->SetAnchoredPosition(piece.position);
        // Turning over in the air: the piece narrows to an edge and widens again.
        float turn = std::abs(std::cos(piece.spin));
        rect->GetTransform().SetLocalScale({0.15f + 0.85f * turn, 1.0f, 1.0f});
    }
    if (Image* image = piece.image.Get())
        image->color.a = alpha;
}

}  // namespace spinshot
