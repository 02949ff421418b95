#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace lunavia::run {

/// The file every run appends to: $XDG_STATE_HOME/lunavia/lunavia.log, or
/// ~/.local/state/lunavia/lunavia.log when XDG_STATE_HOME is not set to an absolute path.
std::filesystem::path CaminhoLogExecucao();

/// The support log of one run, appended line by line (each line written through at once, so a
/// run that is killed leaves what it did so far). Text is UTF-8; lines end with LF.
///
/// Never records a password. A log that cannot be written does not stop the run: Gravando()
/// is then false and the lines are dropped.
class TRunLog {
public:
  /// The file at `ACaminho`, opened (its folders and itself created when needed) by the first
  /// line written.
  explicit TRunLog(std::filesystem::path ACaminho = CaminhoLogExecucao());

  const std::filesystem::path& Caminho() const { return caminho_; }
  /// True while the lines reach the file (opens it when no line was written yet).
  bool Gravando();

  /// One line: the local time "aaaa-mm-dd hh:mm:ss", a blank and the text; a text of several
  /// lines is written with its line breaks (CR LF or LF) turned into " / ".
  void Linha(const std::string& ATexto);

private:
  std::filesystem::path caminho_;
  std::ofstream file_;
  bool tried_ = false;
};

}  // namespace lunavia::run
