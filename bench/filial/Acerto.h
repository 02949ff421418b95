#pragma once

#include "Medicao.h"
#include "ScriptIsql.h"

#include <string>
#include <vector>

namespace lunavia::bench {

struct TResultadoAcerto {
  std::vector<std::string> linhas;   ///< the result lines of the steps
  std::vector<TEtapaMedida> etapas;  ///< steps and, under some, their tables
  double segundos = 0;               ///< wall time of the whole merge, checks included
  double segundosVerificacao = 0;    ///< of which the checks before the merge
  double picoMiB = 0;                ///< peak resident memory of the process at the end
  TResumoScript script;
  std::string relatorio;  ///< the report file, empty when none was written
  std::size_t dialogos = 0;
};

/// Runs the whole merge of APasta's VELHO.FDB into its NOVO.FDB with every question answered
/// Yes, timing each step, and writes every row-changing statement sent to NOVO into
/// AArquivoScript as an isql script. The report goes to APasta. When AArquivoRegistro is not
/// empty, every statement sent to NOVO, queries included, is also logged there (in UTF-8).
/// When AAnalises is false the analyses of the checks before the merge count nothing and find
/// no inconsistency (the backup question is still asked). Errors of the merge propagate.
TResultadoAcerto ExecutarAcerto(const std::string& APasta, const std::string& AArquivoScript,
                                const std::string& AArquivoRegistro = {}, bool AAnalises = true);

/// The table of steps: wall seconds, rows written, rows per second, writes and queries.
std::string TabelaEtapas(const TResultadoAcerto& AResultado);

}  // namespace lunavia::bench
