#pragma once

#include "filial/ImportEngine.h"
#include "system/ArquivosPendentes.h"
#include "ui/Interaction.h"

#include <string>
#include <vector>

namespace lunavia::filial {

inline constexpr const char* kTituloGeracaoArquivo = "Geração de arquivo";
inline constexpr const char* kTextoGeracaoArquivo =
    "Deseja gerar o arquivo com os cadastros inclusos pelo Lunavia?";
inline constexpr const char* kResultadoGeracaoArquivo = "Geração de arquivo de cadastros";
/// File name of the report when it goes to a folder chosen beforehand.
inline constexpr const char* kArquivoCadastrosIncluidos = "cadastros-incluidos.txt";

/// Appends the 80-column section of one table to AList: an empty line when AList already has
/// lines, a rule of "=", the title ATable + " CADASTRADOS" centred, a rule of "=", the heading
/// "Codigo     " + AField with only its first letter upper-case, a rule of "-", and one line
/// per entry of AMap in the map's order (the code as 10 digits with leading zeros, a blank,
/// the marked name). Nothing is appended for an empty map. The status line shows
/// "Carregando dados de " + ATable in every case; the gauge follows the entries.
void AdicionarCadastrosRelatorio(std::vector<std::string>& AList, const TMapaInclusao& AMap,
                                 const std::string& ATable, const std::string& AField,
                                 IInteraction& AUi);

inline constexpr const char* kTituloReferenciasNaoResolvidas = "REFERÊNCIAS NÃO RESOLVIDAS";
inline constexpr const char* kAvisoReferenciasNaoResolvidas =
    "Registros gravados no banco NOVO com o código antigo: confira e corrija cada um.";

/// Appends the section of the references that kept their old value: an empty line when AList
/// already has lines, a rule of "=", the centred title kTituloReferenciasNaoResolvidas, a rule
/// of "=", the notice kAvisoReferenciasNaoResolvidas, the heading (Tabela, Codigo, Codigo novo,
/// Coluna, Valor), a rule of "-" and one line per reference: the table, the old code (10 digits,
/// blank when the row has none), the new code (10 digits), the column and the value kept, in
/// columns starting at 1, 22, 33, 45 and 66. Nothing for an empty list.
void AdicionarReferenciasRelatorio(std::vector<std::string>& AList,
                                   const std::vector<TReferenciaNaoResolvida>& AReferencias);

/// The report's lines: the sections of the 13 inclusion maps in their fixed order (customers,
/// users, cities, agreements, routes, prescribers, suppliers, products, groups, subgroups,
/// tax rates, references, pharmaceutical classes), then the references that kept their old
/// value. Empty when the run inserted nothing and left no such reference.
std::vector<std::string> LinhasRelatorio(const TAcertoBancos& AEstado, IInteraction& AUi);

/// The report step: asks "Geração de arquivo" (a No gives the red line) and, when the report
/// has lines, writes them in Windows-1252, each followed by CR LF, to AArquivo, or, when
/// AArquivo is empty, to the file chosen through the save-file choice (a cancelled choice
/// writes nothing). Returns "<marker> Geração de arquivo de cadastros", green also when there
/// was nothing to write. Throws std::runtime_error when the file cannot be written. With
/// APendentes the file is only staged there (a temporary file beside it), to be put in place
/// when the run commits.
std::string GerarArquivoCadastros(const TAcertoBancos& AEstado, IInteraction& AUi,
                                  const std::string& AArquivo = {},
                                  TArquivosPendentes* APendentes = nullptr);

}  // namespace lunavia::filial
