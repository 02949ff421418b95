/*
 * Converts a gauge step into the end angle of its arc and the percentage it shows. A non-positive
 * maximum gives 0 for both.
 */
#include "run/Gauge.h"

namespace lunavia::run {

float GaugeEndAngle(int AMaxStep, int AStep) {
  if (AMaxStep <= 0) return 0.0f;
  const float perStep = 360.0f / static_cast<float>(AMaxStep);
  // For example, step 1 of 8 gives 45 degrees. Nothing clamps the step, so 10 of 8 gives 450.
  return static_cast<float>(AStep) * perStep;
}

int GaugePercent(int AMaxStep, int AStep) {
  if (AMaxStep <= 0) return 0;
  const float fraction = static_cast<float>(AStep) / static_cast<float>(AMaxStep);
  const float percent = fraction * 100.0f;
  // Truncates toward zero; 5 of 4 gives 125, since nothing clamps it.
  return static_cast<int>(percent);
}

}  // namespace lunavia::run
