#pragma once

#include <chrono>
#include <string>

namespace lunavia::run {

/// Marker of a step that was carried out (U+1F7E2, large green circle).
inline constexpr const char* kMarkerDone = "\U0001F7E2";
/// Marker of a step the user declined or that refused to run (U+1F534, large red circle).
inline constexpr const char* kMarkerNotDone = "\U0001F534";

/// The line a step hands back to the run: the marker, one blank and the step's text, then
/// " [reason]" when a reason is given.
std::string ResultLine(bool ADone, const std::string& AText, const std::string& AReason = {});

/// Elapsed time as the time of day it would be after midnight, "hh:mm:ss": whole seconds,
/// hours wrap at 24 (25 hours read 01:00:00). Negative durations read 00:00:00.
std::string FormatElapsed(std::chrono::milliseconds AElapsed);

/// The text of the summary dialog that ends a run: "Tempo decorrido: ", the elapsed time,
/// an empty line, and the steps' result lines (each followed by CR LF in `AResultText`)
/// without the trailing line break.
std::string SummaryText(std::chrono::milliseconds AElapsed, const std::string& AResultText);

}  // namespace lunavia::run
