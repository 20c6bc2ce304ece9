#pragma once
// Line-type dashes turned into a QPen dash pattern for the QPainter vectorizer: the
// pattern alternates drawn and skipped lengths in pixels starting with a drawn one,
// so runs of the same kind merge and a leading gap becomes the pattern's offset.

#include <QVector>

#include <vector>

namespace odgi
{

struct PixelDashes
{
    QVector<qreal> pattern; // empty: draw a continuous line
    qreal offset = 0.0;     // where the line starts within the pattern
};

// dashes in drawing units (negative gaps, zero dots); pixelsPerUnit from the current
// transform. A pattern shorter than a few pixels is drawn continuous, like a dot
// is drawn one pixel long.
PixelDashes pixelDashes(const std::vector<double>& dashes, double pixelsPerUnit);

} // namespace odgi
