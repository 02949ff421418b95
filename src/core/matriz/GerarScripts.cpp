/*
 * Runs the three head-office script steps in their fixed order and adapts them to the run control.
 * TMatrizSteps takes the connections and the interaction from each run's context and picks the
 * output per run.
 */
#include "matriz/GerarScripts.h"

#include "database/DatabaseError.h"
#include "matriz/CargaInicial.h"
#include "matriz/Dicionario.h"
#include "matriz/Inativos.h"

namespace lunavia::matriz {

std::vector<std::string> GerarScripts(TConnection& ANovo, TConnection& AMySQL,
                                      const std::string& ASchema, IInteraction& AUi,
                                      const TScriptOutput& AOutput) {
  std::vector<std::string> linhas;
  linhas.push_back(GerarScriptCargaInicial(AMySQL, AUi, ASchema, AOutput));
  linhas.push_back(GerarScriptDicionario(ANovo, AUi, AOutput));
  linhas.push_back(GerarScriptInativos(ANovo, AUi, AOutput));
  return linhas;
}

TScriptOutput TMatrizSteps::OutputOf(const run::TRunContext& ctx) const {
  // A run's output folder wins over the stored output. For example, pastaSaida "out" gives
  // TScriptOutput{"out"} whatever output_ holds. An empty pastaSaida falls back to output_, which
  // may itself be empty, in which case each file is asked for.
  if (!ctx.pastaSaida.empty()) return TScriptOutput{ctx.pastaSaida};
  return output_;
}

std::string TMatrizSteps::GerarScriptCargaInicial(run::TRunContext& ctx,
                                                  const std::string& ASchema) {
  // Only this step dereferences ctx.mySQL, so it is checked before use; the other two steps use
  // ctx.novo directly.
  if (!ctx.mySQL) throw UsageError("A execução não trouxe a conexão MySQL");
  return matriz::GerarScriptCargaInicial(*ctx.mySQL, ctx.ui, ASchema, OutputOf(ctx));
}

std::string TMatrizSteps::GerarScriptDicionario(run::TRunContext& ctx) {
  return matriz::GerarScriptDicionario(ctx.novo, ctx.ui, OutputOf(ctx));
}

std::string TMatrizSteps::GerarScriptInativos(run::TRunContext& ctx) {
  return matriz::GerarScriptInativos(ctx.novo, ctx.ui, OutputOf(ctx));
}

}  // namespace lunavia::matriz
