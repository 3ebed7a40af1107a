#pragma once

#include <QtGlobal>

// Time stamps and clock references of MPEG program and transport streams: 33 bits of a 90 kHz
// clock.
namespace MpegClock {

constexpr qint64 kWrap = qint64(1) << 33;
constexpr int kTicksPerMs = 90;

// The time stamp whose five bytes (marker bits included) start at p.
inline qint64 TimeStamp(const uchar* p)
{
    return (qint64((p[0] >> 1) & 0x07) << 30) | (qint64(p[1]) << 22) | (qint64(p[2] >> 1) << 15)
        | (qint64(p[3]) << 7) | qint64(p[4] >> 1);
}

// A difference of two time stamps or clock references, across their wrap.
inline qint64 Ticks(qint64 difference)
{
    difference %= kWrap;
    if (difference > kWrap / 2)
        difference -= kWrap;
    else if (difference < -kWrap / 2)
        difference += kWrap;
    return difference;
}

} // namespace MpegClock
