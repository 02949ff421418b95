/*
 * Builds the two listing statements line by line, joined with CR LF and with no break after the
 * last line. Each statement embeds the matching filter from the header, indented two blanks under
 * its Where.
 */
#include "analisar/AnaliseSQL.h"

#include <initializer_list>

namespace lunavia::analisar {

namespace {

std::string Linhas(std::initializer_list<std::string> ALinhas) {
  std::string texto;
  for (const std::string& linha : ALinhas) {
    if (!texto.empty()) texto += "\r\n";
    texto += linha;
  }
  return texto;
}

}  // namespace

std::string SQLClientesSemCPF() {
  return Linhas({"Select", "  C.NOME, C.CODIGO", "From", "  CLIENTES C", "Where",
                 std::string("  ") + kFiltroSemCPF, "Order by", "  C.NOME"});
}

std::string SQLClientesComCPFRepetido() {
  return Linhas({"Select", "  C.CNPJ_CPF as Documento, C.NOME, C.CODIGO", "From", "  CLIENTES C",
                 "Where", std::string("  ") + kFiltroCPFRepetido, "Order by",
                 "  C.CNPJ_CPF, C.NOME"});
}

}  // namespace lunavia::analisar
