#pragma once

#include "database/Connection.h"
#include "matriz/ScriptOutput.h"
#include "run/ModeSteps.h"
#include "ui/Interaction.h"

#include <string>
#include <utility>
#include <vector>

namespace lunavia::matriz {

/// The three steps of "[Matriz] Gerar scripts" in their order (cloud initial-load file, code
/// dictionary script, inactive-records script) on the open head office database ANovo and
/// the closed local MySQL connection AMySQL; returns their three result lines in that order.
/// The mode's own confirmation, the busy state and the summary belong to the run that calls
/// this. A step's error propagates at once (later steps do not run).
std::vector<std::string> GerarScripts(TConnection& ANovo, TConnection& AMySQL,
                                      const std::string& ASchema, IInteraction& AUi,
                                      const TScriptOutput& AOutput);

/// The script steps as the run control calls them. They write to the run's output folder
/// (TRunContext::pastaSaida) when it names one, else where this object's output says. Derives
/// virtually from IModeSteps so that one object can gather the steps of every mode.
class TMatrizSteps : public virtual run::IModeSteps {
public:
  explicit TMatrizSteps(TScriptOutput AOutput = {}) : output_(std::move(AOutput)) {}

  const TScriptOutput& Output() const { return output_; }
  void setOutput(TScriptOutput AOutput) { output_ = std::move(AOutput); }

  /// Throws UsageError when the run gives no MySQL connection.
  std::string GerarScriptCargaInicial(run::TRunContext& ctx, const std::string& ASchema) override;
  std::string GerarScriptDicionario(run::TRunContext& ctx) override;
  std::string GerarScriptInativos(run::TRunContext& ctx) override;

private:
  TScriptOutput OutputOf(const run::TRunContext& ctx) const;

  TScriptOutput output_;
};

}  // namespace lunavia::matriz
