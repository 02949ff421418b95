/*
 * Builds the plain-text report of a merge. LinhasRelatorio collects, in a fixed order, one section
 * per inclusion map of TAcertoBancos through AdicionarCadastrosRelatorio. It then adds the
 * unresolved references through AdicionarReferenciasRelatorio. Each section is framed by
 * 80-character rules with a centred title. GerarArquivoCadastros asks the user, joins the lines
 * with CR LF and picks the target file. It then either stages the text in TArquivosPendentes or
 * writes it at once.
 */
#include "filial/Relatorio.h"

#include "run/ResultLine.h"
#include "strings/LibStr.h"
#include "strings/Utf8.h"

namespace lunavia::filial {

namespace {

// Sets the length of the rules and the line that titles are centred on; data lines may run past
// it.
constexpr int kLargura = 80;

/// AText followed by blanks up to AWidth characters, and always by at least one.
std::string Coluna(const std::string& AText, std::size_t AWidth) {
  // Counts UTF-8 characters, not bytes, so accented text keeps the columns aligned. Example:
  // "PRODUTOS" at width 21 gets 13 blanks. A text of 21 or more characters gets one blank, which
  // shifts the later columns right.
  const std::size_t length = utf8::Length(AText);
  return AText + std::string(length < AWidth ? AWidth - length : 1, ' ');
}

/// The title, centred on the line as the sections' titles are.
std::string Centrado(const std::string& ATitle) {
  // Example: "CLIENTES CADASTRADOS" has 20 characters, so (80 - 20) / 2 = 30 blanks. A title
  // longer than 80 gets none.
  const int recuo = (kLargura - static_cast<int>(utf8::Length(ATitle))) / 2;
  return std::string(recuo > 0 ? recuo : 0, ' ') + ATitle;
}

}  // namespace

void AdicionarCadastrosRelatorio(std::vector<std::string>& AList, const TMapaInclusao& AMap,
                                 const std::string& ATable, const std::string& AField,
                                 IInteraction& AUi) {
  const std::string tabela = TLibStr::LetrasAcentuadasParaMaiusculas(ATable);
  // The status is set before the empty check, so even a table with nothing inserted shows on the
  // status line.
  AUi.SetStatus("Carregando dados de " + tabela);
  if (AMap.empty()) return;

  // The blank line only separates sections; the first section starts at the top.
  if (!AList.empty()) AList.emplace_back();
  AList.push_back(std::string(kLargura, '='));
  AList.push_back(Centrado(tabela + " CADASTRADOS"));
  AList.push_back(std::string(kLargura, '='));
  AList.push_back("Codigo     " + TLibStr::PrimeiraLetraMaiuscula(AField));
  AList.push_back(std::string(kLargura, '-'));

  AUi.ResetGauge(1);
  const int total = static_cast<int>(AMap.size());
  int linha = 0;
  for (const auto& [codigo, nome] : AMap) {
    // Example: code 42 with name "ANA" gives "0000000042 ANA".
    AList.push_back(TLibStr::StrZero(codigo, 10) + " " + nome);
    // The gauge advances once per entry and reaches total at the last line.
    AUi.SetGauge(total, ++linha);
  }
}

void AdicionarReferenciasRelatorio(std::vector<std::string>& AList,
                                   const std::vector<TReferenciaNaoResolvida>& AReferencias) {
  if (AReferencias.empty()) return;
  if (!AList.empty()) AList.emplace_back();
  AList.push_back(std::string(kLargura, '='));
  AList.push_back(Centrado(kTituloReferenciasNaoResolvidas));
  AList.push_back(std::string(kLargura, '='));
  AList.push_back(kAvisoReferenciasNaoResolvidas);
  AList.push_back(Coluna("Tabela", 21) + Coluna("Codigo", 11) + Coluna("Codigo novo", 12) +
                  Coluna("Coluna", 21) + "Valor");
  AList.push_back(std::string(kLargura, '-'));
  for (const TReferenciaNaoResolvida& ref : AReferencias) {
    // A row without an old code gets ten blanks, so the columns after it stay aligned.
    const std::string antigo =
        ref.codigoAntigo ? TLibStr::StrZero(*ref.codigoAntigo, 10) : std::string(10, ' ');
    AList.push_back(Coluna(ref.tabela, 21) + Coluna(antigo, 11) +
                    Coluna(TLibStr::StrZero(ref.codigoNovo, 10), 12) + Coluna(ref.coluna, 21) +
                    ref.valor);
  }
}

std::vector<std::string> LinhasRelatorio(const TAcertoBancos& AEstado, IInteraction& AUi) {
  std::vector<std::string> linhas;
  // The call order fixes the section order. Empty maps add nothing, so the result is empty only
  // when all 13 maps and the reference list are empty.
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsClienteRel, "CLIENTES", "NOME", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsUsuarioRel, "USUARIOS", "NOME", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsCidadeRel, "CIDADES", "CIDADE", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsConvenioRel, "CONVENIOS", "NOME", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsRotaRel, "ROTAS", "NOME", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsProfissionalRel, "PROFISSIONAIS", "NOME", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsFornecedorRel, "FORNECEDORES", "RAZAO", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsProdutoRel, "PRODUTOS", "DESCRICAO", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsGrupoRel, "GRUPOS", "NOME", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsSubgrupoRel, "SUBGRUPOS", "NOME", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsAliquotaRel, "ALIQUOTAS", "DESCRICAO", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsReferenciaRel, "REFERENCIAS", "DESCRICAO", AUi);
  AdicionarCadastrosRelatorio(linhas, AEstado.FPKsFarClasseRel, "FARCLASSES", "DESCRICAO", AUi);
  AdicionarReferenciasRelatorio(linhas, AEstado.FReferenciasNaoResolvidas);
  return linhas;
}

std::string GerarArquivoCadastros(const TAcertoBancos& AEstado, IInteraction& AUi,
                                  const std::string& AArquivo, TArquivosPendentes* APendentes) {
  if (!AUi.Confirm(kTituloGeracaoArquivo, kTextoGeracaoArquivo))
    return run::ResultLine(false, kResultadoGeracaoArquivo);

  const std::vector<std::string> linhas = LinhasRelatorio(AEstado, AUi);
  // An empty report opens no dialog and writes no file, yet the line below is still green.
  if (!linhas.empty()) {
    std::string texto;
    for (const std::string& linha : linhas) texto += linha + "\r\n";
    const std::string arquivo =
        AArquivo.empty() ? AUi.ChooseSaveFileNamed(kArquivoCadastrosIncluidos) : AArquivo;
    if (!arquivo.empty()) {
      // With APendentes the text is only handed over for staging; without it, StrToTxt writes the
      // file immediately.
      if (APendentes)
        APendentes->Gravar(arquivo, texto);
      else
        TLibStrFMX::StrToTxt(AUi, arquivo, texto);
    }
  }
  return run::ResultLine(true, kResultadoGeracaoArquivo);
}

}  // namespace lunavia::filial
