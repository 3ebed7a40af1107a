#pragma once

#include <QtGlobal>

#include <cmath>

namespace ZvWidgets {

// The value-to-ratio rules both sliders keep their positions by. A maximum of 0 or below (live
// media) maps every value to ratio 0.
inline double SliderRatioOf(qlonglong value, qlonglong maximum)
{
    return maximum > 0 ? double(value) / double(maximum) : 0.0;
}

// floor(maximum x ratio)
inline qlonglong SliderValueOf(double ratio, qlonglong maximum)
{
    return qlonglong(std::floor(double(maximum) * ratio));
}

// Stores ratio; true, with the value it stands for in *value, when that value differs from
// the one the stored ratio stood for. Both sides are compared in double, so the same pixel
// always gives the same value however large the maximum.
inline bool SliderStoreRatio(double& stored, double ratio, qlonglong maximum, qlonglong* value)
{
    const qlonglong old = SliderValueOf(stored, maximum);
    stored = ratio;
    *value = SliderValueOf(ratio, maximum);
    return *value != old;
}

} // namespace ZvWidgets
