#pragma once

#include "database/Connection.h"
#include "run/RunFrontEnd.h"
#include "system/ArquivosPendentes.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace lunavia::run {

/// What a merge does when the new database already records a completed merge.
enum TRepeticao {
  rpPerguntar,  ///< ask the person (the window)
  rpRecusar,    ///< refuse before writing (the console without --repetir)
  rpPermitir    ///< go on (the console with --repetir)
};

/// What one run hands to each step. Lives for that run only; nothing in it is owned by the
/// steps.
struct TRunContext {
  /// The new (destination) database, open for the whole run.
  TConnection& novo;
  /// The old (source) database: open during a merge run, null in the other modes.
  TConnection* velho = nullptr;
  /// The local MySQL connection of the script mode, still closed (the step that reads the
  /// schema sets "Database" and opens it); null in the other modes.
  TConnection* mySQL = nullptr;
  /// Every question, notice, save-file choice, status text and gauge change goes here.
  IRunFrontEnd& ui;
  /// The schema name typed for the script mode (may be empty).
  std::string schemaMySQL;
  /// Folder that receives the generated files under their fixed names; empty: ask for each.
  std::string pastaSaida = {};
  /// A merge into a new database that records an earlier merge.
  TRepeticao repeticao = rpPerguntar;
  /// Set during a merge run: the steps write their files here, and the run puts them in
  /// place only after the databases were committed. Null: files are written at once.
  TArquivosPendentes* arquivosPendentes = nullptr;
};

/// Registrations the merge steps went through so far: found in NOVO (matched), inserted,
/// changed in place in NOVO (updated) or left out on purpose (skipped).
struct TContagemRegistros {
  std::int64_t encontrados = 0;
  std::int64_t incluidos = 0;
  std::int64_t atualizados = 0;
  std::int64_t ignorados = 0;
};

/// Raised by a step that this build does not carry yet.
class TStepNotAvailable : public std::runtime_error {
public:
  explicit TStepNotAvailable(const std::string& AStep);
};

/// The steps of the three modes as the run calls them. Each step returns its result line
/// (see ResultLine) or raises an error; a step the user declines returns a red line.
///
/// Every step has a default that raises TStepNotAvailable, so an implementation overrides
/// exactly the steps it carries. The steps share per-run state (the code maps) that lives in
/// the implementing object; LimparPKs empties it at the start of every run.
class IModeSteps {
public:
  virtual ~IModeSteps() = default;

  /// Empties the code maps before a run. The default has nothing to empty.
  virtual void LimparPKs() {}

  /// Registrations matched and inserted by the merge steps since LimparPKs (the difference
  /// across a step is what that step did). The default does not count (nothing).
  virtual std::optional<TContagemRegistros> ContagemRegistros() { return std::nullopt; }

  /// "Analisar banco": the analysis panel on `AConnection`; returns when the user closes it.
  virtual void Analyze(TRunContext& ctx, TConnection& AConnection, const std::string& ATitle,
                       bool AAnalisarCargaInicial);

  /// "[Matriz] Gerar scripts", in this order.
  virtual std::string GerarScriptCargaInicial(TRunContext& ctx, const std::string& ASchema);
  virtual std::string GerarScriptDicionario(TRunContext& ctx);
  virtual std::string GerarScriptInativos(TRunContext& ctx);

  /// "[Filial] Acertar bancos": the pre-merge checks (false stops the run silently), then
  /// the schema additions the merge needs committed before its transaction starts (each
  /// committed on its own; the default adds nothing), then the eight merge steps in this
  /// order, all inside the run's one transaction.
  virtual bool VerificarBancos(TRunContext& ctx);
  /// "[Filial] Acertar bancos", before VerificarBancos and before anything is written: the
  /// checks of the two databases and of the output folder, and the protection against a
  /// repeated merge. Throws TExecucaoRecusada (ui/Recusa.h) when the run must not go on;
  /// false when the person chose to stop (the run ends silently). The default checks nothing.
  /// Must run before the run's transaction begins: it may create the table that records
  /// merges, a schema change that Firebird needs committed before rows go into it.
  virtual bool VerificarAntesDeGravar(TRunContext& ctx);
  /// "[Filial] Acertar bancos", after the eight steps and before the run's writes are
  /// committed: records the completed merge in the new database, in the run's own writes.
  /// The default records nothing.
  virtual void RegistrarAcerto(TRunContext& ctx);
  virtual void PrepararEsquemaAcerto(TRunContext& ctx);
  virtual std::string ImportarUsuarios(TRunContext& ctx);
  virtual std::string ImportarClientes(TRunContext& ctx);
  virtual std::string ImportarFinanceiro(TRunContext& ctx);
  virtual std::string ImportarProdutos(TRunContext& ctx);
  virtual std::string ImportarSNGPC(TRunContext& ctx);
  virtual std::string ImportarParametros(TRunContext& ctx);
  virtual std::string LimitarUsuarios(TRunContext& ctx);
  virtual std::string GerarArquivoCadastros(TRunContext& ctx);
};

}  // namespace lunavia::run
