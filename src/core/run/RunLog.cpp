/*
 * Appends timestamped single-line entries to the run log. The file is opened on the first line
 * written and then kept open. CaminhoLogExecucao picks the file's path from the environment.
 */
#include "run/RunLog.h"

#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

namespace lunavia::run {

std::filesystem::path CaminhoLogExecucao() {
  std::filesystem::path base;
  // XDG_STATE_HOME counts only when it starts with '/'; otherwise the base is HOME/.local/state,
  // or /tmp/.local/state when HOME is unset or empty.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
    base = state;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "state";
  }
  return base / "lunavia" / "lunavia.log";
}

TRunLog::TRunLog(std::filesystem::path ACaminho) : caminho_(std::move(ACaminho)) {}

bool TRunLog::Gravando() {
  // The open is tried once per object; after a failure, every later line is dropped.
  if (!tried_) {
    tried_ = true;
    std::error_code error;
    std::filesystem::create_directories(caminho_.parent_path(), error);
    file_.open(caminho_, std::ios::binary | std::ios::app);
  }
  return file_.is_open() && file_.good();
}

void TRunLog::Linha(const std::string& ATexto) {
  if (!Gravando()) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::string line;
  line.reserve(ATexto.size());
  for (std::size_t i = 0; i < ATexto.size(); ++i) {
    const char c = ATexto[i];
    // CR LF, a lone CR and a lone LF each become " / ", so "a\r\nb" is written as "a / b".
    if (c == '\r' && i + 1 < ATexto.size() && ATexto[i + 1] == '\n') continue;
    line += (c == '\n' || c == '\r') ? std::string(" / ") : std::string(1, c);
  }
  file_ << stamp << ' ' << line << '\n';
  file_.flush();
}

}  // namespace lunavia::run
