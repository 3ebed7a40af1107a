#pragma once

#include <QByteArray>

#include <vector>

// The changes the guard makes to a subtitle text, applied in one pass.
namespace SubtitleEdits {

// A change of the text: bytes [from, to) become `with`.
struct Edit
{
    int from;
    int to;
    QByteArray with;
};

// A number as written into the text in place of one beyond its bound.
QByteArray Number(double v);

// The text with the changes made, in order of place; a change inside one made before it (a
// value inside a line left out whole) is dropped with it.
QByteArray Apply(const QByteArray& text, std::vector<Edit> edits);

} // namespace SubtitleEdits
