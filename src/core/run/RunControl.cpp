/*
 * Drives one run of a mode through the steps and the front end, both wrapped so that each call
 * also reaches the run log. Run brackets Executar with the log's start and end lines. Executar
 * validates the new path, empties the code maps, opens NOVO and dispatches to the mode; every exit
 * passes through Finish. The merge runs its checks and schema additions, records the sequences,
 * then runs the eight steps in one transaction that is committed, or rolled back with the
 * sequences set back.
 */
#include "run/RunControl.h"

#include "database/DatabaseError.h"
#include "database/SequenceValues.h"
#include "run/FirebirdLogin.h"
#include "run/FrenteCancelavel.h"
#include "run/LogEntries.h"
#include "run/PathCheck.h"
#include "run/ResultLine.h"
#include "ui/Recusa.h"

#include <utility>

namespace lunavia::run {

namespace {

std::chrono::milliseconds SteadyNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

// Raises again the error that stopped a merge run before its commit, saying that nothing was
// written; a cancel already says so.
[[noreturn]] void RelancarNadaGravado(std::exception_ptr AError) {
  try {
    // Rethrows so the handlers can dispatch on the error's type. A DatabaseError keeps its type
    // and gains the notice as context; any other standard error becomes a runtime_error with the
    // notice on a new line.
    std::rethrow_exception(AError);
  } catch (const TExecucaoCancelada&) {
    throw;
  } catch (const DatabaseError& error) {
    throw error.WithContext(kTextoNadaGravado);
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string(error.what()) + "\n" + kTextoNadaGravado);
  }
}

}  // namespace

// The connections one run owns. Each stays null until its mode opens it, which is why Finish tests
// each one before closing it.
struct TRunControl::Connections {
  std::unique_ptr<TConnection> novo;
  std::unique_ptr<TConnection> velho;
  std::unique_ptr<TConnection> mySQL;
};

// The logging wrappers are built from the steps and front end handed in, and steps_ and ui_ then
// refer to the wrappers, so every call the run makes is logged. This relies on log_, loggedSteps_
// and loggedUi_ being declared before those references.
TRunControl::TRunControl(IConnectionFactory& AFactory, IModeSteps& ASteps, IRunFrontEnd& AFrontEnd,
                         std::filesystem::path ALog)
    : log_(std::move(ALog)),
      loggedSteps_(ASteps, log_),
      loggedUi_(AFrontEnd, log_),
      factory_(AFactory),
      steps_(loggedSteps_),
      ui_(loggedUi_),
      clock_(SteadyNow) {}

void TRunControl::setClock(TClock AClock) {
  clock_ = std::move(AClock);
}

TRunOutcome TRunControl::Executar(const TRunRequest& ARequest) {
  if (!ValidarBanco(ui_, ARequest.bancoNovo)) return roBancoNovoInvalido;
  steps_.LimparPKs();
  // Stored before the first OpenFirebird, so both Firebird connections of the run use the same
  // credentials.
  credenciais_ = ARequest.firebirdParams;

  Connections connections;
  TRunOutcome outcome = roConcluido;
  try {
    connections.novo = OpenFirebird(ARequest.bancoNovo);
    switch (ARequest.mode) {
      case rmAnalisarBanco: {
        ui_.SetProcessando(true);
        TRunContext ctx{*connections.novo,  nullptr, nullptr, ui_, ARequest.schemaMySQL,
                        ARequest.pastaSaida};
        steps_.Analyze(ctx, *connections.novo, kTituloAnaliseBanco, ARequest.analisarCargaInicial);
        outcome = roAnaliseEncerrada;
        break;
      }
      case rmGerarScripts:
        outcome = RunGerarScripts(ARequest, connections);
        break;
      case rmAcertarBancosFilial:
        outcome = RunAcertarBancos(ARequest, connections);
        break;
    }
  } catch (const TExecucaoRecusada& recusa) {
    // Refused before anything was written: the front end goes idle, then shows why.
    Finish(connections);
    ui_.Error(recusa.Titulo(), recusa.what());
    return roRecusado;
  } catch (...) {
    // Any other error also closes the connections and idles the front end before leaving, so Run
    // logs it after the cleanup.
    Finish(connections);
    throw;
  }
  Finish(connections);
  return outcome;
}

TRunOutcome TRunControl::RunGerarScripts(const TRunRequest& ARequest, Connections& AConnections) {
  if (!ui_.Warn(kTituloGeracaoScripts, kTextoGeracaoScripts)) return roCancelado;
  AConnections.mySQL = factory_.NewMySQL();
  for (const auto& [name, value] : ARequest.mySQLParams) AConnections.mySQL->Params()[name] = value;
  ApplyFixedParams(*AConnections.mySQL, MySQLFixedParams());

  ui_.SetProcessando(true);
  // The clock starts after the confirmation, so the time spent in the dialog is not counted.
  const auto start = clock_();
  TRunContext ctx{*AConnections.novo, nullptr, AConnections.mySQL.get(), ui_, ARequest.schemaMySQL,
                  ARequest.pastaSaida};
  std::string result;
  result += steps_.GerarScriptCargaInicial(ctx, ARequest.schemaMySQL) + "\r\n";
  result += steps_.GerarScriptDicionario(ctx) + "\r\n";
  result += steps_.GerarScriptInativos(ctx) + "\r\n";
  ui_.Inform(kTituloScriptsGerados, SummaryText(clock_() - start, result) + FimDoResumo(), false);
  return roConcluido;
}

TRunOutcome TRunControl::RunAcertarBancos(const TRunRequest& ARequest, Connections& AConnections) {
  if (!ValidarBanco(ui_, ARequest.bancoVelho)) return roBancoVelhoInvalido;
  if (!ui_.Warn(kTituloAcertarBancos, kTextoAcertarBancos)) return roCancelado;

  // Here the clock starts before VELHO is opened, so the elapsed time includes that login and the
  // checks.
  const auto start = clock_();
  AConnections.velho = OpenFirebird(ARequest.bancoVelho);
  TConnection& novo = *AConnections.novo;
  TConnection& velho = *AConnections.velho;
  ui_.SetProcessando(true);
  // Steps talk through frente rather than ui_, so a cancel request set through setCancelamento can
  // stop them between rows.
  TFrenteCancelavel frente(ui_, cancelamento_);
  TArquivosPendentes arquivos;
  TRunContext ctx{
      novo, &velho, nullptr, frente, ARequest.schemaMySQL, ARequest.pastaSaida, ARequest.repeticao};
  ctx.arquivosPendentes = &arquivos;
  // Both checks run before any transaction exists; false ends the run as roCancelado with nothing
  // to undo.
  if (!steps_.VerificarAntesDeGravar(ctx)) return roCancelado;
  if (!steps_.VerificarBancos(ctx)) return roCancelado;
  frente.Verificar();
  // These schema additions are committed on their own before the transaction begins, as the
  // merge's rows need them committed.
  steps_.PrepararEsquemaAcerto(ctx);

  // Read before the transaction, so desfazer can compare them with the values at the end and set
  // back what the run advanced.
  const TSequenceValues novoAntes = ReadSequenceValues(novo);
  const TSequenceValues velhoAntes = ReadSequenceValues(velho);
  // Rolls the run back and sets back the sequences it advanced; never throws.
  const auto desfazer = [&](TTransaction& ATransacao) noexcept {
    try {
      const TSequenceValues novoFim = ReadSequenceValues(novo);
      const TSequenceValues velhoFim = ReadSequenceValues(velho);
      ATransacao.Rollback();
      RestoreSequenceValues(novo, novoAntes, novoFim);
      RestoreSequenceValues(velho, velhoAntes, velhoFim);
    } catch (...) {
      // A connection that failed keeps the values taken; the rollback still happens below.
    }
    ATransacao.Rollback();
  };

  std::string result;
  TTransaction transacao = TTransaction::Begin(novo, velho);
  try {
    result = RunMergeSteps(ctx, frente);
    // A preview is never prepared; it runs every step and is rolled back below.
    if (!ARequest.simular) transacao.Prepare();
  } catch (...) {
    desfazer(transacao);
    // Pending files are dropped, so no report is left for a merge that was undone.
    arquivos.Descartar();
    RelancarNadaGravado(std::current_exception());
  }
  if (ARequest.simular) {
    desfazer(transacao);
    result += kTextoSimulacao + std::string("\r\n");
  } else {
    transacao.Commit();
  }
  // Reached after the commit or after the preview's rollback, so a preview still writes its report
  // while both databases stay untouched.
  arquivos.Confirmar();
  ui_.Inform(kTituloBancosAcertados, SummaryText(clock_() - start, result) + FimDoResumo(), false);
  return roConcluido;
}

std::string TRunControl::RunMergeSteps(TRunContext& ctx, const TFrenteCancelavel& frente) {
  std::string result;
  // A cancel is checked before the first step, between each pair of steps, and once more before
  // RegistrarAcerto.
  frente.Verificar();
  result += steps_.ImportarUsuarios(ctx) + "\r\n";
  frente.Verificar();
  result += steps_.ImportarClientes(ctx) + "\r\n";
  frente.Verificar();
  result += steps_.ImportarFinanceiro(ctx) + "\r\n";
  frente.Verificar();
  result += steps_.ImportarProdutos(ctx) + "\r\n";
  frente.Verificar();
  result += steps_.ImportarSNGPC(ctx) + "\r\n";
  frente.Verificar();
  result += steps_.ImportarParametros(ctx) + "\r\n";
  frente.Verificar();
  result += steps_.LimitarUsuarios(ctx) + "\r\n";
  frente.Verificar();
  result += steps_.GerarArquivoCadastros(ctx) + "\r\n";
  frente.Verificar();
  // Recorded inside the same transaction, so a merge that is rolled back leaves no record either.
  steps_.RegistrarAcerto(ctx);
  return result;
}

std::unique_ptr<TConnection> TRunControl::OpenFirebird(const std::string& APath) {
  return AbrirFirebird(factory_, ui_, APath, credenciais_);
}

void TRunControl::Finish(Connections& AConnections) noexcept {
  // Each connection is closed only if its mode opened it. Errors from SetProcessando are swallowed
  // so that this function keeps its noexcept.
  if (AConnections.velho) AConnections.velho->Close();
  if (AConnections.novo) AConnections.novo->Close();
  if (AConnections.mySQL) AConnections.mySQL->Close();
  try {
    ui_.SetProcessando(false);
  } catch (...) {
    // The front end could not go back to idle; the run's own outcome or error matters more.
  }
}

TRunOutcome TRunControl::Run(const TRunRequest& ARequest) {
  // The log's durations read the steady clock directly, so setClock affects only the summaries.
  const auto start = SteadyNow();
  RegistrarInicio(log_, ARequest);
  try {
    const TRunOutcome outcome = Executar(ARequest);
    RegistrarFim(log_, DescreverDesfecho(outcome), SteadyNow() - start);
    return outcome;
  } catch (const std::exception& error) {
    RegistrarErro(log_, error);
    RegistrarFim(log_, "erro", SteadyNow() - start);
    throw;
  } catch (...) {
    RegistrarFim(log_, "erro desconhecido", SteadyNow() - start);
    throw;
  }
}

std::string TRunControl::FimDoResumo() const {
  return TextoContagens(loggedSteps_.Passos()) +
         "\r\n\r\nRegistro da execução: " + log_.Caminho().string();
}

}  // namespace lunavia::run
