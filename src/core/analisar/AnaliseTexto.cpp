/*
 * Renders the analysis and the customer listings as plain text with "\n" line breaks. TextoAnalise
 * writes the title, then one line per row label padded to a fixed column, ending with the verdict
 * in words. TextoListagem reads the whole data set into memory and measures each column in UTF-8
 * characters. It then writes the caption, the header, a dashed rule and the rows in aligned
 * columns two blanks apart. The TAnaliseBanco overload opens the listing through Visualizar and
 * writes a zero-count line when it has no rows.
 */
#include "analisar/AnaliseTexto.h"

#include "strings/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace lunavia::analisar {

namespace {

std::string Preencher(const std::string& ATexto, std::size_t ALargura) {
  // Width counts UTF-8 characters, not bytes, so "Não" pads like three letters; longer texts come
  // back whole, never cut.
  const std::size_t largura = utf8::Length(ATexto);
  return largura >= ALargura ? ATexto : ATexto + std::string(ALargura - largura, ' ');
}

std::string Linha(const std::string& ARotulo, const std::string& AValor) {
  // Label and colon fill 34 characters after a two-blank indent: "Resultado:" (10) gets 24 blanks,
  // so every value starts at the same column.
  return "  " + Preencher(ARotulo + ":", 34) + AValor + "\n";
}

/// Cuts the trailing blanks of a line made of padded columns.
std::string SemBrancosFinais(std::string ALinha) {
  // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the line becomes
  // empty.
  ALinha.erase(ALinha.find_last_not_of(' ') + 1);
  return ALinha;
}

}  // namespace

std::string TextoVeredito(TReturnAnalyze AVeredito) {
  switch (AVeredito) {
    case raOK:
      return "Banco sem inconsistências";
    case raInconsistencia:
      return "Banco com inconsistências: clientes sem CPF ou com CPF repetido";
    case raBancoComCargaInicial:
      // raBancoComCargaInicial, and any value outside the enum, fall through to the final return.
      break;
  }
  return "Banco com carga inicial efetuada";
}

std::string TextoAnalise(const TAnaliseBanco& AAnalise, const std::string& ATitulo) {
  std::string texto = ATitulo + "\n";
  texto += Linha(kRotuloClientesSemCPF, AAnalise.TextoClientesSemCPF());
  texto += Linha(kRotuloClientesComCPFRepetido, AAnalise.TextoClientesComCPFRepetido());
  texto += Linha(kRotuloBancoComCargaInicial, AAnalise.TextoBancoComCargaInicial());
  texto += Linha("Resultado", TextoVeredito(AAnalise.Verdict()));
  return texto;
}

std::string TextoListagem(TLibDataSet& ADataSet, const std::string& ACaption) {
  const std::size_t colunas = ADataSet.FieldCount();
  std::vector<std::vector<std::string>> linhas;
  std::vector<std::string> cabecalho;
  for (std::size_t i = 0; i < colunas; ++i)
    cabecalho.push_back(ADataSet.FieldByIndex(i).FieldName());
  // First rewinds the data set, so it is read from its start even if it was read before.
  for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next()) {
    std::vector<std::string> linha;
    for (std::size_t i = 0; i < colunas; ++i) linha.push_back(ADataSet.FieldByIndex(i).AsString());
    linhas.push_back(std::move(linha));
  }

  // The header is measured too, so each column is at least as wide as its field name.
  std::vector<std::size_t> larguras(colunas, 0);
  auto medir = [&](const std::vector<std::string>& ALinha) {
    for (std::size_t i = 0; i < colunas; ++i)
      larguras[i] = std::max(larguras[i], utf8::Length(ALinha[i]));
  };
  medir(cabecalho);
  for (const auto& linha : linhas) medir(linha);

  auto escrever = [&](const std::vector<std::string>& ALinha) {
    std::string s;
    for (std::size_t i = 0; i < colunas; ++i) {
      if (i > 0) s += "  ";
      s += Preencher(ALinha[i], larguras[i]);
    }
    // The last column's padding is cut, so lines end at their last character.
    return SemBrancosFinais(s) + "\n";
  };

  std::string texto = ACaption + "\n";
  texto += escrever(cabecalho);
  std::string regua;
  for (std::size_t i = 0; i < colunas; ++i) {
    if (i > 0) regua += "  ";
    regua += std::string(larguras[i], '-');
  }
  texto += regua + "\n";
  for (const auto& linha : linhas) texto += escrever(linha);
  return texto;
}

std::string TextoListagem(const TAnaliseBanco& AAnalise, TListagemClientes AListagem) {
  TVisualizacaoClientes visualizacao = AAnalise.Visualizar(AListagem);
  // No rows give one line only, such as "0 clientes sem CPF", with no header or rule.
  if (!visualizacao.dataSet) return "0" + SufixoCaption(AListagem) + "\n";
  return TextoListagem(*visualizacao.dataSet, visualizacao.caption);
}

}  // namespace lunavia::analisar
