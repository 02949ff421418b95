/*
 * Turns the merge run's dialogs and status texts into stopwatch phases, answers its questions and
 * fixes where its report is saved. Execute records every title and message before choosing a
 * button, so Dialogos and UltimaMensagem cover each call, and switches the stopwatch step when a
 * title opens a new one. SetStatus extracts a table name from a status text and starts a table
 * phase inside the current step.
 */
#include "InteracaoAutomatica.h"

#include "filial/Financeiro.h"
#include "filial/LimitacaoUsuarios.h"
#include "filial/Parametros.h"
#include "filial/Relatorio.h"
#include "filial/SNGPC.h"
#include "filial/VerificarBancos.h"

#include <filesystem>
#include <iostream>
#include <utility>

namespace lunavia::bench {

namespace {

/// The step a dialog title opens, empty for a title inside a step.
std::string EtapaDoTitulo(const std::string& ATitulo) {
  static const std::pair<std::string, std::string> kEtapas[] = {
      {filial::kTituloBackup, "Verificação dos bancos"},
      {"Usuários do sistema", "Usuários"},
      {"Clientes do sistema", "Clientes"},
      {filial::kTituloFinanceiro, "Financeiro em aberto"},
      {"Produtos do sistema", "Produtos"},
      {filial::kTituloSNGPC, "SNGPC"},
      {filial::kTituloParametros, "Parâmetros"},
      {filial::kTituloLimitarUsuarios, "Limitar usuários (VELHO)"},
      {filial::kTituloGeracaoArquivo, "Arquivo de cadastros"}};
  for (const auto& [titulo, etapa] : kEtapas)
    if (ATitulo == titulo) return etapa;
  return {};
}

/// The table a status text names, empty when it names none.
std::string TabelaDoStatus(const std::string& AStatus) {
  // Only these two prefixes name a table: "Buscando dados da tabela CLIENTES..." gives CLIENTES
  // once the trailing dots are dropped.
  for (const std::string prefixo : {"Buscando dados da tabela ", "Importando "}) {
    if (AStatus.rfind(prefixo, 0) != 0) continue;
    std::string tabela = AStatus.substr(prefixo.size());
    while (!tabela.empty() && tabela.back() == '.') tabela.pop_back();
    // A remainder containing a space, such as "Importando 20 registros", is not taken as a table
    // name.
    if (!tabela.empty() && tabela.find(' ') == std::string::npos) return tabela;
  }
  return {};
}

}  // namespace

TDialogButton TInteracaoAutomatica::Execute(const std::string& title, const std::string& message,
                                            TDialogTypeMessage type, TDialogButtons buttons) {
  dialogos_.push_back(title);
  ultima_ = message;
  const std::string etapa = EtapaDoTitulo(title);
  // A title of the step already running does not restart it. The remembered table is cleared so
  // that the same table name inside the new step still opens a phase.
  if (!etapa.empty() && etapa != cronometro_.EtapaAtual()) {
    cronometro_.IniciarEtapa(etapa);
    tabela_.clear();
  }
  if (type == tmError) std::cerr << title << ": " << message << "\n";
  // The preference order is Yes, then OK, then the lowest button value between btConfirm and
  // btSave; with none of these, OK is returned.
  if (buttons.Contains(btYes)) return btYes;
  if (buttons.Contains(btOk)) return btOk;
  for (int b = btConfirm; b <= btSave; ++b)
    if (buttons.Contains(static_cast<TDialogButton>(b))) return static_cast<TDialogButton>(b);
  return btOk;
}

std::string TInteracaoAutomatica::ChooseSaveFile(const std::string&) {
  salvo_ = (std::filesystem::path(pasta_) / filial::kArquivoCadastrosIncluidos).string();
  return salvo_;
}

void TInteracaoAutomatica::SetStatus(const std::string& text) {
  const std::string tabela = TabelaDoStatus(text);
  // Repeated statuses about the same table keep its phase running instead of splitting it.
  if (tabela.empty() || tabela == tabela_) return;
  tabela_ = tabela;
  cronometro_.IniciarTabela(tabela);
}

}  // namespace lunavia::bench
