#include "engine/core/Curve.h"

#include <algorithm>

namespace spinshot {

Curve::Curve(std::vector<CurveKey> curveKeys) : keys(std::move(curveKeys))
{
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear(float startValue, float endValue)
{
    float slope = endValue - startValue;
    return Curve({{0.0f, startValue, slope, slope}, {1.0f, endValue, slope, slope}});
}

Curve Curve::Constant(float value)
{
    return Curve({{0.0f, value, 0.0f, 0.0f}});
}

float Curve::Evaluate(float time) const
{
    if (keys.empty())
        return 0.0f;
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const CurveKey& key) { return t < key.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0.0f)
        return b.value;
    float t = (time - a.time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float h10 = t3 - 2.0f * t2 + t;
    float h01 = -2.0f * t3 + 3.0f * t2;
    float h11 = t3 - t2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace spinshot
