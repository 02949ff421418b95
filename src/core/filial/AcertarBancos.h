#pragma once

#include "database/Connection.h"
#include "filial/ImportEngine.h"
#include "filial/VerificarBancos.h"
#include "run/ModeSteps.h"
#include "ui/Interaction.h"

#include <optional>
#include <string>
#include <vector>

namespace lunavia::filial {

/// What a merge run needs beyond the two connections and the interaction.
struct TOpcoesAcerto {
  /// Shows one analysis and gives its verdict; used by the checks before the merge. Empty:
  /// the analysis is shown as text through the run's interaction (AnaliseEmTexto).
  TAnalisarBanco analisar;
  /// Empty: the report asks where to save through the save-file choice. Otherwise the file the
  /// report is written to without asking (replaced when it exists).
  std::string arquivoRelatorio;
};

/// Options of a console run that writes its report into APasta as kArquivoCadastrosIncluidos
/// ("cadastros-incluidos.txt") and shows the analyses as text.
TOpcoesAcerto OpcoesPasta(const std::string& APasta);

/// The merge steps of "[Filial] Acertar bancos" as the run control calls them (checks, then
/// users, customers, open financial items, products, SNGPC, parameters, user limitation on
/// the old database, report), over one run state owned by this object.
/// Derives virtually from IModeSteps so that one object can gather the steps of every mode.
/// The run must give the old connection (TRunContext::velho) to every step but the report.
class TFilialSteps : public virtual run::IModeSteps {
public:
  explicit TFilialSteps(TOpcoesAcerto AOpcoes = {}) : opcoes_(std::move(AOpcoes)) {}

  TAcertoBancos& Estado() { return estado_; }
  const TOpcoesAcerto& Opcoes() const { return opcoes_; }
  void setOpcoes(TOpcoesAcerto AOpcoes) { opcoes_ = std::move(AOpcoes); }

  void LimparPKs() override;
  /// VerificarAntesDeGravar (the old connection, the new one and the run's output folder),
  /// then VerificarRepeticao with the run's choice.
  bool VerificarAntesDeGravar(run::TRunContext& ctx) override;
  bool VerificarBancos(run::TRunContext& ctx) override;
  /// Adds USUARIOS.ACESSOS_OLD to VELHO when missing (GarantirAcessosOld).
  void PrepararEsquemaAcerto(run::TRunContext& ctx) override;
  std::string ImportarUsuarios(run::TRunContext& ctx) override;
  std::string ImportarClientes(run::TRunContext& ctx) override;
  std::string ImportarFinanceiro(run::TRunContext& ctx) override;
  std::string ImportarProdutos(run::TRunContext& ctx) override;
  std::string ImportarSNGPC(run::TRunContext& ctx) override;
  std::string ImportarParametros(run::TRunContext& ctx) override;
  std::string LimitarUsuarios(run::TRunContext& ctx) override;
  std::string GerarArquivoCadastros(run::TRunContext& ctx) override;
  /// Records the merge from the old connection's database in the new one (RegistroAcerto).
  void RegistrarAcerto(run::TRunContext& ctx) override;

private:
  TAcertoBancos estado_;
  TOpcoesAcerto opcoes_;
};

}  // namespace lunavia::filial
