/*
 * Wraps another set of mode steps and logs each one. Script and merge steps run through Passo,
 * which times the step, reads the registration counts before and after, and writes one line. For
 * merge steps that finished with the done marker, Passo also keeps the line and the count
 * difference. TextoContagens turns the kept list into the summary's count lines. LimparPKs empties
 * the list, so it holds only the current run's steps. Checks are logged as a go/stop line and the
 * remaining calls are forwarded.
 */
#include "run/LoggedSteps.h"

#include "run/ResultLine.h"

#include <chrono>
#include <cstdio>

namespace lunavia::run {

namespace {

std::string Segundos(std::chrono::steady_clock::duration ADuration) {
  char text[32];
  // duration<double> gives seconds as a double, shown with one decimal, so 1234 ms is "1.2 s".
  std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(ADuration).count());
  return text;
}

/// The step's text without its marker.
std::string TextoDoPasso(const std::string& ALinha) {
  const std::string marker = kMarkerDone;
  // Strips the marker and its following space only when the line starts with both; any other line
  // is returned whole.
  return ALinha.rfind(marker + " ", 0) == 0 ? ALinha.substr(marker.size() + 1) : ALinha;
}

/// ", atualizados N" and ", ignorados N" for the counts that are not zero.
std::string AlteracoesNaoNulas(const TContagemRegistros& AContagem) {
  std::string text;
  if (AContagem.atualizados != 0) text += ", atualizados " + std::to_string(AContagem.atualizados);
  if (AContagem.ignorados != 0) text += ", ignorados " + std::to_string(AContagem.ignorados);
  return text;
}

}  // namespace

template <class Step>
std::string TLoggedSteps::Passo(bool AMerge, Step AStep) {
  // Read before the step so the difference covers only this step's work.
  const std::optional<TContagemRegistros> before = inner_.ContagemRegistros();
  const auto start = std::chrono::steady_clock::now();
  std::string line;
  try {
    line = AStep();
  } catch (...) {
    // A failing step still has its elapsed time logged before the error is rethrown as it came.
    log_.Linha("Passo interrompido por erro após " +
               Segundos(std::chrono::steady_clock::now() - start));
    throw;
  }
  const std::string elapsed = Segundos(std::chrono::steady_clock::now() - start);
  const std::optional<TContagemRegistros> after = inner_.ContagemRegistros();
  // A non-merge step, or inner steps that do not count (either reading empty), gets a line with
  // its time only and is not kept.
  if (!AMerge || !before || !after) {
    log_.Linha("Passo: " + line + " (" + elapsed + ")");
    return line;
  }
  // The counters are cumulative, so the step's share is after minus before. For example, before
  // {10,2,0,0} and after {25,7,1,0} give matched 15, inserted 5, updated 1.
  const TContagemRegistros count{
      after->encontrados - before->encontrados, after->incluidos - before->incluidos,
      after->atualizados - before->atualizados, after->ignorados - before->ignorados};
  log_.Linha("Passo: " + line + " — encontrados " + std::to_string(count.encontrados) +
             ", incluídos " + std::to_string(count.incluidos) + AlteracoesNaoNulas(count) + " (" +
             elapsed + ")");
  // Only lines starting with the done marker are kept for the summary, so a skipped or refused
  // merge step is logged but not listed.
  if (line.rfind(kMarkerDone, 0) == 0) passos_.push_back({line, count});
  return line;
}

void TLoggedSteps::LimparPKs() {
  // Cleared along with the inner state, so a new run's summary never lists the previous run's
  // steps.
  passos_.clear();
  inner_.LimparPKs();
}

void TLoggedSteps::Analyze(TRunContext& ctx, TConnection& AConnection, const std::string& ATitle,
                           bool AAnalisarCargaInicial) {
  inner_.Analyze(ctx, AConnection, ATitle, AAnalisarCargaInicial);
}

std::string TLoggedSteps::GerarScriptCargaInicial(TRunContext& ctx, const std::string& ASchema) {
  // Script generation passes false: the step is logged with its time but never counted or kept.
  return Passo(false, [&] { return inner_.GerarScriptCargaInicial(ctx, ASchema); });
}

std::string TLoggedSteps::GerarScriptDicionario(TRunContext& ctx) {
  return Passo(false, [&] { return inner_.GerarScriptDicionario(ctx); });
}

std::string TLoggedSteps::GerarScriptInativos(TRunContext& ctx) {
  return Passo(false, [&] { return inner_.GerarScriptInativos(ctx); });
}

bool TLoggedSteps::VerificarBancos(TRunContext& ctx) {
  const bool go = inner_.VerificarBancos(ctx);
  log_.Linha(go ? "Verificação dos bancos: seguir com o acerto"
                : "Verificação dos bancos: acerto interrompido");
  return go;
}

bool TLoggedSteps::VerificarAntesDeGravar(TRunContext& ctx) {
  const bool go = inner_.VerificarAntesDeGravar(ctx);
  log_.Linha(go ? "Verificações antes da primeira gravação: aprovadas"
                : "Verificações antes da primeira gravação: acerto interrompido");
  return go;
}

void TLoggedSteps::PrepararEsquemaAcerto(TRunContext& ctx) {
  inner_.PrepararEsquemaAcerto(ctx);
}

void TLoggedSteps::RegistrarAcerto(TRunContext& ctx) {
  inner_.RegistrarAcerto(ctx);
  log_.Linha("Acerto registrado no banco NOVO");
}

std::string TLoggedSteps::ImportarUsuarios(TRunContext& ctx) {
  // The imports pass true, so their counts are logged and, when finished, kept for the summary.
  return Passo(true, [&] { return inner_.ImportarUsuarios(ctx); });
}

std::string TLoggedSteps::ImportarClientes(TRunContext& ctx) {
  return Passo(true, [&] { return inner_.ImportarClientes(ctx); });
}

std::string TLoggedSteps::ImportarFinanceiro(TRunContext& ctx) {
  return Passo(true, [&] { return inner_.ImportarFinanceiro(ctx); });
}

std::string TLoggedSteps::ImportarProdutos(TRunContext& ctx) {
  return Passo(true, [&] { return inner_.ImportarProdutos(ctx); });
}

std::string TLoggedSteps::ImportarSNGPC(TRunContext& ctx) {
  return Passo(true, [&] { return inner_.ImportarSNGPC(ctx); });
}

std::string TLoggedSteps::ImportarParametros(TRunContext& ctx) {
  return Passo(true, [&] { return inner_.ImportarParametros(ctx); });
}

std::string TLoggedSteps::LimitarUsuarios(TRunContext& ctx) {
  // Limiting users is not a merge step, so it is only timed.
  return Passo(false, [&] { return inner_.LimitarUsuarios(ctx); });
}

std::string TLoggedSteps::GerarArquivoCadastros(TRunContext& ctx) {
  return Passo(false, [&] { return inner_.GerarArquivoCadastros(ctx); });
}

std::string TextoContagens(const std::vector<TPassoExecutado>& APassos) {
  // An empty list gives empty text, so the summary gets no heading.
  if (APassos.empty()) return {};
  // The two leading CR LF end the previous line and leave one empty line before the heading.
  std::string text = "\r\n\r\nRegistros por passo (encontrados no banco NOVO / incluídos):";
  for (const auto& passo : APassos)
    text += "\r\n" + TextoDoPasso(passo.linha) + ": " + std::to_string(passo.contagem.encontrados) +
            " / " + std::to_string(passo.contagem.incluidos) + AlteracoesNaoNulas(passo.contagem);
  return text;
}

}  // namespace lunavia::run
