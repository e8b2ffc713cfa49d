// A one-variable keyed curve, as designers draw speed curves: keys with a value and in/out
// slopes, cubic Hermite between keys, held flat at the first and last key outside them.
#pragma once

#include <vector>

namespace spinshot {

struct CurveKey
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class Curve
{
public:
    Curve() = default;
    // Keys are sorted by time; an empty curve evaluates to 0.
    explicit Curve(std::vector<CurveKey> keys);
    // A straight line from (0, startValue) to (1, endValue).
    static Curve Linear(float startValue, float endValue);
    static Curve Constant(float value);

    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return keys; }

private:
    std::vector<CurveKey> keys;
};

}  // namespace spinshot
