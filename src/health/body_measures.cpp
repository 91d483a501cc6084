/*
 * Converts pounds and inches to whole metric units, dropping the fraction: 66 inches, 167.64 cm,
 * gives 167.
 */
#include "health/body_measures.h"

#include "data/nutrients.h"

namespace mw {

int WholeKilograms(unsigned pounds) {
  return static_cast<int>(PoundsToKilograms(static_cast<float>(pounds)));
}

int WholeCentimetres(unsigned inches) {
  return static_cast<int>(inches * 2.54);
}

}  // namespace mw
