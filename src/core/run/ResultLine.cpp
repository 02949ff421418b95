/*
 * Builds the text that ends a run: each step's marked result line, and the summary with the
 * elapsed time.
 */
#include "run/ResultLine.h"

#include "strings/Ascii.h"

#include <cstdio>

namespace lunavia::run {

std::string ResultLine(bool ADone, const std::string& AText, const std::string& AReason) {
  std::string line = ADone ? kMarkerDone : kMarkerNotDone;
  line += ' ';
  line += AText;
  if (!AReason.empty()) line += " [" + AReason + "]";
  return line;
}

std::string FormatElapsed(std::chrono::milliseconds AElapsed) {
  long long seconds = AElapsed.count() / 1000;
  if (seconds < 0) seconds = 0;
  // For example, 90061000 ms is 90061 s: 25 hours wrap to 01, 1501 % 60 gives minutes 01, and the
  // seconds are 01, so the text is "01:01:01".
  const long long hours = (seconds / 3600) % 24;
  const long long minutes = (seconds / 60) % 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds % 60);
  return text;
}

std::string SummaryText(std::chrono::milliseconds AElapsed, const std::string& AResultText) {
  return "Tempo decorrido: " + FormatElapsed(AElapsed) + "\r\n\r\n" + TrimControl(AResultText);
}

}  // namespace lunavia::run
