#pragma once

namespace mw {

// Whole kilograms of a weight in pounds: the single-precision kilograms, truncated.
int WholeKilograms(unsigned pounds);

// Whole centimetres of a height in inches, truncated.
int WholeCentimetres(unsigned inches);

}  // namespace mw
