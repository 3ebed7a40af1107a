/*
 * Rewrites a text in one forward copy, putting the replacement bytes of each edit it keeps in
 * place of that edit's range.
 */
#include "SubtitleEdits.h"

#include <algorithm>
#include <cmath>

namespace SubtitleEdits {

QByteArray Number(double v)
{
    if (std::fabs(v - std::round(v)) < 1e-9)
        return QByteArray::number(qint64(std::round(v)));
    return QByteArray::number(v, 'f', 2);
}

QByteArray Apply(const QByteArray& text, std::vector<Edit> edits)
{
    if (edits.empty())
        return text;
    // At an equal start the longer range sorts first: of [10,40) and [10,12) the first is applied,
    // at becomes 40, and the second is skipped.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.from != b.from ? a.from < b.from : a.to > b.to;
    });
    QByteArray out;
    out.reserve(text.size());
    int at = 0;
    for (const Edit& e : edits) {
        if (e.from < at)
            continue;
        out.append(text.constData() + at, e.from - at);
        out.append(e.with);
        at = e.to;
    }
    out.append(text.constData() + at, text.size() - at);
    return out;
}

} // namespace SubtitleEdits
