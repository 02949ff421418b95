#pragma once

namespace lunavia::run {

/// Where the progress arc of a gauge at `AStep` of `AMaxStep` ends, in degrees clockwise from
/// its start: AStep times (360 / AMaxStep) in single precision. A maximum of 0 or less gives 0.
float GaugeEndAngle(int AMaxStep, int AStep);

/// The percentage the gauge shows: AStep / AMaxStep * 100 in single precision, cut to its
/// integer part (1 of 3 is 33, 2 of 3 is 66). A maximum of 0 or less gives 0.
int GaugePercent(int AMaxStep, int AStep);

}  // namespace lunavia::run
