/*
 * Presents a run's dialogs, questions, file prompts and status changes as terminal text, and reads
 * answers as lines from the input stream. Message text has its CR LF line breaks turned into LF.
 * Answers are trimmed and upper-cased, accented letters included, before they are compared. The
 * analysis path prints the panel, then the listings asked for at construction, and may then
 * prepare the database.
 */
#include "console/ConsoleInteraction.h"

#include "analisar/AnaliseBanco.h"
#include "analisar/AnaliseTexto.h"
#include "strings/LibStr.h"

#include <filesystem>
#include <istream>
#include <ostream>

namespace lunavia::run {

namespace {

// tmCustom, and any value not listed, falls back to "MENSAGEM".
const char* KindWord(TDialogTypeMessage AType) {
  switch (AType) {
    case tmError:
      return "ERRO";
    case tmWarning:
      return "AVISO";
    case tmInformation:
      return "INFORMAÇÃO";
    case tmConfirmation:
      return "PERGUNTA";
    case tmCustom:
      break;
  }
  return "MENSAGEM";
}

/// Dialog texts break lines with CR LF; the terminal wants LF alone.
std::string TerminalText(const std::string& AText) {
  std::string text;
  text.reserve(AText.size());
  // A CR followed by LF is dropped, and a lone CR becomes LF. "a\r\nb\rc" becomes "a\nb\nc".
  for (std::size_t i = 0; i < AText.size(); ++i) {
    if (AText[i] == '\r') {
      if (i + 1 < AText.size() && AText[i + 1] == '\n') continue;
      text += '\n';
    } else {
      text += AText[i];
    }
  }
  return text;
}

std::string Trimmed(const std::string& AText) {
  const auto first = AText.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = AText.find_last_not_of(" \t\r\n");
  return AText.substr(first, last - first + 1);
}

}  // namespace

TConsoleInteraction::TConsoleInteraction(std::istream& AIn, std::ostream& AOut, std::ostream& AErr,
                                         bool AYesToAll, TOpcoesAnaliseConsole AAnalise)
    : in_(AIn), out_(AOut), err_(AErr), yesToAll_(AYesToAll), analise_(AAnalise) {}

TDialogButton TConsoleInteraction::Execute(const std::string& title, const std::string& message,
                                           TDialogTypeMessage type, TDialogButtons buttons) {
  // Only error messages go to the error stream.
  std::ostream& stream = type == tmError ? err_ : out_;
  stream << '\n' << '[' << KindWord(type) << "] " << title << '\n' << TerminalText(message) << '\n';
  stream.flush();

  // A question needs both Yes and No; Yes alone falls through to the button scan.
  if (buttons.Contains(btYes) && buttons.Contains(btNo)) return AskYesNo() ? btYes : btNo;
  if (buttons.Contains(btOk)) return btOk;
  // Scans the button values from btConfirm to btSave in order and returns the lowest one present.
  // With none present, the result is btCancel.
  for (int b = btConfirm; b <= btSave; ++b)
    if (buttons.Contains(static_cast<TDialogButton>(b))) return static_cast<TDialogButton>(b);
  return btCancel;
}

bool TConsoleInteraction::AskYesNo() {
  if (yesToAll_) {
    // The automatic answer is still printed, so the transcript shows what was answered.
    out_ << "[S/N]: S (--sim)\n";
    out_.flush();
    return true;
  }
  for (;;) {
    out_ << "[S/N]: ";
    out_.flush();
    std::string line;
    // End of input or a read failure counts as No. The newline keeps the next output off the
    // prompt's line.
    if (!std::getline(in_, line)) {
      out_ << '\n';
      return false;
    }
    // Trimming and accent-aware upper-casing let " não " match "NÃO", and "sim" match "SIM".
    // Anything else prompts again.
    const std::string answer = TLibStr::LetrasAcentuadasParaMaiusculas(Trimmed(line));
    if (answer == "S" || answer == "SIM") return true;
    if (answer == "N" || answer == "NÃO" || answer == "NAO") return false;
    out_ << "Responda S (sim) ou N (não).\n";
  }
}

std::string TConsoleInteraction::ChooseSaveFile(const std::string& defaultExtension) {
  out_ << "Salvar o arquivo (." << defaultExtension << ") como: ";
  out_.flush();
  std::string line;
  if (!std::getline(in_, line)) {
    out_ << '\n';
    return {};
  }
  std::string file = Trimmed(line);
  if (file.empty()) return {};
  // The default extension is added only to a name that has no extension. "rel" becomes "rel.txt";
  // "rel.csv" is kept as it is.
  if (!defaultExtension.empty() && std::filesystem::path(file).extension().empty())
    file += "." + defaultExtension;
  return file;
}

void TConsoleInteraction::SetStatus(const std::string& text) {
  // An empty text resets the remembered status without printing. So "A", "A" prints once, while
  // "A", "", "A" prints twice.
  if (text.empty() || text == lastStatus_) {
    lastStatus_ = text;
    return;
  }
  lastStatus_ = text;
  out_ << text << '\n';
  out_.flush();
}

void TConsoleInteraction::MostrarAnalise(analisar::TAnaliseBanco& AAnalise,
                                         const std::string& ATitle) {
  out_ << '\n' << analisar::TextoAnalise(AAnalise, ATitle);
  out_.flush();
  if (analise_.listarSemCPF) out_ << '\n' << analisar::TextoListagem(AAnalise, analisar::lcSemCPF);
  if (analise_.listarRepetidos)
    out_ << '\n' << analisar::TextoListagem(AAnalise, analisar::lcComCPFRepetido);
  out_.flush();
  if (!analise_.preparar) return;

  // Preparation needs the load to have been checked and the prepare action to be visible, which
  // happens when the load was found done.
  if (!AAnalise.AnalisarCargaInicial()) {
    out_ << "\nA carga inicial não foi verificada (--sem-carga-inicial): nada a preparar.\n";
    out_.flush();
    return;
  }
  if (!AAnalise.Visible(analisar::baPrepareDatabase)) {
    out_ << "\nA carga inicial não foi efetuada neste banco: nada a preparar.\n";
    out_.flush();
    return;
  }
  out_ << "\nPreparando o banco para nova carga inicial...\n";
  out_.flush();
  // An error from preparing the database propagates before the success lines are printed.
  AAnalise.PrepararBanco();
  out_ << "Banco preparado para nova carga inicial.\n  " << analisar::kRotuloBancoComCargaInicial
       << ": " << AAnalise.TextoBancoComCargaInicial() << '\n';
  out_.flush();
}

}  // namespace lunavia::run
