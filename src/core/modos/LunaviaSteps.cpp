/*
 * Supplies the run control with this program's analysis and branch-merge steps. Analyses are
 * counted and then shown through the front end. The merge check refuses a run without the old
 * database, record counts come from the merge's code maps, and the cadastre file step sets its
 * options from the output folder before delegating.
 */
#include "modos/LunaviaSteps.h"

#include "database/DatabaseError.h"
#include "filial/VerificarBancos.h"

namespace lunavia::run {

TReturnAnalyze AnalisarBanco(IRunFrontEnd& AFrontEnd, TConnection& AConnection,
                             const std::string& ATitle, bool AAnalisarCargaInicial) {
  analisar::TAnaliseBanco analise(AConnection, AAnalisarCargaInicial);
  const TReturnAnalyze verdict = analise.Analisar();
  AFrontEnd.MostrarAnalise(analise, ATitle);
  return verdict;
}

void TLunaviaSteps::Analyze(TRunContext& ctx, TConnection& AConnection, const std::string& ATitle,
                            bool AAnalisarCargaInicial) {
  AnalisarBanco(ctx.ui, AConnection, ATitle, AAnalisarCargaInicial);
}

bool TLunaviaSteps::VerificarBancos(TRunContext& ctx) {
  if (!ctx.velho) throw UsageError("A execução não trouxe a conexão do banco VELHO");
  return filial::VerificarBancos(
      *ctx.velho, ctx.novo, ctx.ui, [&ctx](TConnection& AConnection, const std::string& ATitle) {
        // Tells filial::VerificarBancos whether a database is inconsistent; these analyses never
        // check the initial load.
        return AnalisarBanco(ctx.ui, AConnection, ATitle, false) == raInconsistencia;
      });
}

std::optional<TContagemRegistros> TLunaviaSteps::ContagemRegistros() {
  filial::TAcertoBancos& estado = Estado();
  TContagemRegistros count;
  for (int kind = 0; kind < filial::kTabelasImportacao; ++kind) {
    const auto tabela = static_cast<filial::TTabelaImportacao>(kind);
    const std::int64_t resolved = static_cast<std::int64_t>(estado.MapaCodigos(tabela).size());
    const filial::TMapaInclusao* inclusao = estado.MapaInclusao(tabela);
    // A table without an inclusion map counts every resolved code as included. For example, 10
    // resolved codes with an inclusion map of 4 give 6 found and 4 included; without a map they
    // give 0 found and 10 included.
    const std::int64_t inserted = inclusao ? static_cast<std::int64_t>(inclusao->size()) : resolved;
    count.encontrados += resolved - inserted;
    count.incluidos += inserted;
  }
  for (const filial::TMapaCodigos* itens :
       {&estado.FPKsBloqueto, &estado.FPKsDuplicata, &estado.FPKsContasAPagar})
    count.incluidos += static_cast<std::int64_t>(itens->size());
  count.atualizados = estado.FAtualizados;
  count.ignorados = estado.FIgnorados;
  return count;
}

std::string TLunaviaSteps::GerarArquivoCadastros(TRunContext& ctx) {
  // Options are reset on each call, so a run without a folder does not inherit an earlier run's
  // folder.
  setOpcoes(ctx.pastaSaida.empty() ? filial::TOpcoesAcerto{} : filial::OpcoesPasta(ctx.pastaSaida));
  return TFilialSteps::GerarArquivoCadastros(ctx);
}

}  // namespace lunavia::run
