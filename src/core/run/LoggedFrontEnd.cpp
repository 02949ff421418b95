/*
 * Forwards each front-end call to the inner one and writes one log line per dialog, file choice,
 * analysis shown and credential prompt, with its answer. NomeTipo and NomeBotao give the
 * Portuguese words for dialog types and buttons in those lines.
 */
#include "run/LoggedFrontEnd.h"

namespace lunavia::run {

namespace {

// tmCustom and any unlisted value fall through to "MENSAGEM".
const char* NomeTipo(TDialogTypeMessage AType) {
  switch (AType) {
    case tmError:
      return "ERRO";
    case tmWarning:
      return "AVISO";
    case tmInformation:
      return "INFORMAÇÃO";
    case tmConfirmation:
      return "CONFIRMAÇÃO";
    case tmCustom:
      break;
  }
  return "MENSAGEM";
}

}  // namespace

std::string NomeBotao(TDialogButton AButton) {
  switch (AButton) {
    case btConfirm:
      return "Confirmar";
    case btCancel:
      return "Cancelar";
    case btCopy:
      return "Copiar";
    case btYes:
      return "Sim";
    case btNo:
      return "Não";
    case btOk:
      return "OK";
    case btAbort:
      return "Abortar";
    case btRetry:
      return "Repetir";
    case btHelp:
      return "Ajuda";
    case btClose:
      return "Fechar";
    case btSync:
      return "Sincronizar";
    case btSave:
      return "Salvar";
  }
  // Any value outside the listed buttons still gets a word, so the answer line is always written.
  return "?";
}

TDialogButton TLoggedFrontEnd::Execute(const std::string& title, const std::string& message,
                                       TDialogTypeMessage type, TDialogButtons buttons) {
  // Built before the call so it can be logged on both the normal and the exception path.
  const std::string shown = std::string("[") + NomeTipo(type) + "] " + title + ": " + message;
  TDialogButton answer;
  try {
    answer = inner_.Execute(title, message, type, buttons);
  } catch (...) {
    // A dialog that throws, such as one cut by a cancel, is logged as unanswered and the exception
    // goes on unchanged.
    log_.Linha(shown + " -> (sem resposta)");
    throw;
  }
  log_.Linha(shown + " -> " + NomeBotao(answer));
  return answer;
}

std::string TLoggedFrontEnd::ChooseSaveFile(const std::string& defaultExtension) {
  const std::string file = inner_.ChooseSaveFile(defaultExtension);
  // An empty name from the inner front end is read as the person declining to choose a file.
  log_.Linha(file.empty() ? "Gravação de arquivo cancelada pelo usuário"
                          : "Arquivo escolhido para gravação: " + file);
  return file;
}

std::string TLoggedFrontEnd::ChooseSaveFileNamed(const std::string& suggestedName) {
  const std::string file = inner_.ChooseSaveFileNamed(suggestedName);
  log_.Linha(file.empty() ? "Gravação de arquivo cancelada pelo usuário"
                          : "Arquivo escolhido para gravação: " + file);
  return file;
}

void TLoggedFrontEnd::MostrarAnalise(analisar::TAnaliseBanco& AAnalise, const std::string& ATitle) {
  // The two lines bracket the time the analysis was shown. If the inner call throws, only the
  // first line is written.
  log_.Linha("Análise mostrada: " + ATitle);
  inner_.MostrarAnalise(AAnalise, ATitle);
  log_.Linha("Análise fechada: " + ATitle);
}

bool TLoggedFrontEnd::PedirCredenciais(const std::string& ABanco, std::string& AUsuario,
                                       std::string& ASenha) {
  // On entry AUsuario holds the refused user, and only the user name goes to the log.
  log_.Linha("O servidor recusou o usuário " + AUsuario + " no banco " + ABanco +
             "; credenciais pedidas");
  const bool given = inner_.PedirCredenciais(ABanco, AUsuario, ASenha);
  // After the call AUsuario holds the user the person typed.
  log_.Linha(given ? "Credenciais informadas: usuário " + AUsuario : "Credenciais não informadas");
  return given;
}

}  // namespace lunavia::run
