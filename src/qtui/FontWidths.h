#pragma once
// Widths in pixels that were laid out for the classic 8-point dialog face,
// made to fit the face a widget really uses: a wider face (or a larger size)
// gets wider columns and labels, so names and times are not cut off.
class QFont;
class QWidget;

namespace zelta {

// The face's average letter width against the 8-point face's.
double WidthScale(const QFont& font);
// A width laid out for the 8-point face, for this face.
int ScaledWidth(int width, const QFont& font);
// Every label under root that has a minimum width gets it scaled to its font.
void ScaleLabelWidths(QWidget* root);

}  // namespace zelta
