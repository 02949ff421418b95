#pragma once

#include "run/Cancelamento.h"
#include "run/ConnectionFactory.h"
#include "run/LoggedFrontEnd.h"
#include "run/LoggedSteps.h"
#include "run/ModeSteps.h"
#include "run/RunFrontEnd.h"
#include "run/RunLog.h"
#include "run/RunMode.h"

#include <chrono>
#include <functional>
#include <string>

namespace lunavia::run {

class TFrenteCancelavel;

/// What the user asked for: the mode and the texts of the window's inputs, as typed.
struct TRunRequest {
  TRunMode mode = rmAnalisarBanco;
  std::string bancoNovo;
  std::string bancoVelho;
  std::string schemaMySQL;
  // What the window leaves at its defaults and the console front end sets from its options.
  // (Every member after the first four has a default initializer, so that a request written
  // as {mode, novo, velho, schema} stays complete.)
  /// "Analisar banco" with the initial-load check.
  bool analisarCargaInicial = true;
  /// Folder that receives the generated files under their fixed names without asking; empty:
  /// each file is asked for through the save-file choice.
  std::string pastaSaida = {};
  /// Parameters of the MySQL connection that take the place of the fixed ones ("Server",
  /// "Port", "Socket", "User_Name", "Password"); the fixed ones fill in the rest.
  ConnectionParams mySQLParams = {};
  /// A merge into a new database that records an earlier merge: the window asks, the console
  /// refuses unless --repetir was given.
  TRepeticao repeticao = rpPerguntar;
  /// Merge mode: a preview. The whole merge runs, every question included, and is rolled back
  /// at the end; the report is written as usual and the summary says nothing was written.
  bool simular = false;
  /// "User_Name" and "Password" of both Firebird connections when the person gave them; the
  /// fixed ones otherwise.
  ConnectionParams firebirdParams = {};
};

/// How a run ended when it did not raise an error.
enum TRunOutcome {
  roBancoNovoInvalido,   ///< the new path was rejected (already reported); nothing was opened
  roBancoVelhoInvalido,  ///< the old path was rejected (already reported) in the merge mode
  roCancelado,           ///< the user declined the mode's confirmation, or the pre-merge checks
  roRecusado,            ///< a check before the first write refused the run (already shown)
  roAnaliseEncerrada,    ///< the analysis panel was closed
  roConcluido            ///< every step ran and the summary was shown
};

inline constexpr const char* kTituloAnaliseBanco = "Análise de banco";
inline constexpr const char* kTituloGeracaoScripts = "Geração de scripts";
inline constexpr const char* kTextoGeracaoScripts =
    "Essa função deve ser executada APENAS após a carga inicial do PRIMEIRO banco da "
    "rede.\r\n\r\nEla permite gerar alguns scripts que possam ser essenciais nas "
    "filiais.\r\n\r\nDeseja continuar com a operação?";
inline constexpr const char* kTituloAcertarBancos = "Acertar bancos das filiais";
inline constexpr const char* kTextoAcertarBancos =
    "Essa função deve ser executada APENAS após a primeira sincronização da filial.\r\nNUNCA "
    "execute mais de 1 vez no mesmo banco.\r\n\r\nDeseja continuar com a operação?";
inline constexpr const char* kTituloScriptsGerados = "Scripts gerados";
inline constexpr const char* kTituloBancosAcertados = "Bancos acertados";
/// Last line of a preview's summary.
inline constexpr const char* kTextoSimulacao =
    "Simulação: nenhum dado foi gravado nos bancos NOVO e VELHO.";
/// Added to the error that stops a merge run before its commit.
inline constexpr const char* kTextoNadaGravado =
    "A operação foi desfeita: nenhum dado foi gravado nos bancos NOVO e VELHO.";

/// A monotonic clock in milliseconds; only differences of its readings are used.
using TClock = std::function<std::chrono::milliseconds()>;

/// Runs one mode from start to end: validates the paths, empties the code maps, opens the
/// connections, asks the mode's confirmation, runs the steps in order and shows the summary.
///
/// A merge runs the steps' checks before its first write (IModeSteps::VerificarAntesDeGravar)
/// and records itself (IModeSteps::RegistrarAcerto) after its last step. A TExecucaoRecusada
/// raised by a check (or by the analysis of "Analisar banco") is shown as an error with its
/// title and message and the run ends with roRecusado, the front end idle.
///
/// Whatever happens after the new database's path was accepted, the run ends by closing the
/// old connection (if it was opened), then the new one, then the MySQL one, and by putting
/// the front end back to idle. A step's error travels out of Run after that.
///
/// Every run is appended to the run log (RunLog.h): start and end, version, mode, databases,
/// each dialog with its answer, each step with its counts, and an error's whole message. The
/// summaries end with the merge's counts per step and the log's path.
///
/// A merge run is all or nothing: after the checks and the schema additions (committed on
/// their own), the eight steps run inside one transaction over NOVO and VELHO, committed at
/// the end with two-phase commit; the files the steps write (the report) are put in place
/// only after that commit. An error, a cancel (checked between steps and, through the front
/// end the steps talk to, between rows) or a preview rolls both databases back, sets back
/// the sequences the run advanced when nothing else moved them, and leaves no file; the
/// error then says that nothing was written (kTextoNadaGravado). A killed process leaves an
/// uncommitted transaction, which the database discards.
///
/// Runs on whatever thread calls Run; the front end marshals its own calls.
class TRunControl {
public:
  /// None of the three is owned; they must outlive the object. The run log is the file of
  /// CaminhoLogExecucao, or `ALog` when given.
  TRunControl(IConnectionFactory& AFactory, IModeSteps& ASteps, IRunFrontEnd& AFrontEnd,
              std::filesystem::path ALog = CaminhoLogExecucao());

  /// Replaces the clock that measures the elapsed time of the summary.
  void setClock(TClock AClock);
  /// The cancel request this run obeys (not owned; it must outlive the run). Without one the
  /// run cannot be cancelled.
  void setCancelamento(TCancelamento* ACancelamento) { cancelamento_ = ACancelamento; }
  /// The cancel request set by setCancelamento (null when none): a front end calls its
  /// Cancelar from any thread to stop the run under way.
  TCancelamento* cancelamento() const { return cancelamento_; }

  TRunOutcome Run(const TRunRequest& ARequest);

private:
  struct Connections;

  TRunOutcome RunGerarScripts(const TRunRequest& ARequest, Connections& AConnections);
  TRunOutcome RunAcertarBancos(const TRunRequest& ARequest, Connections& AConnections);
  std::string RunMergeSteps(TRunContext& ctx, const TFrenteCancelavel& frente);
  std::unique_ptr<TConnection> OpenFirebird(const std::string& APath);
  void Finish(Connections& AConnections) noexcept;
  /// The run itself, between the log's start and end lines.
  TRunOutcome Executar(const TRunRequest& ARequest);
  /// What the summaries add below the steps' lines: the merge's counts and the log's path.
  std::string FimDoResumo() const;

  // The run log, and the steps and the front end as the run sees them: passing through the
  // log on their way to the ones handed in.
  TRunLog log_;
  TLoggedSteps loggedSteps_;
  TLoggedFrontEnd loggedUi_;

  IConnectionFactory& factory_;
  IModeSteps& steps_;
  IRunFrontEnd& ui_;
  /// The Firebird credentials of the current run (FirebirdLogin.h).
  ConnectionParams credenciais_;
  TClock clock_;
  TCancelamento* cancelamento_ = nullptr;
};

}  // namespace lunavia::run
