/*
 * Checks that an opened Firebird schema holds every table an ERP database has, and otherwise stops
 * the run with a refusal. The refusal message names the file and lists the tables that are
 * missing.
 */
#include "analisar/BancoERP.h"

#include "ui/Recusa.h"

namespace lunavia::analisar {

const std::vector<std::string>& TabelasBasicasERP() {
  static const std::vector<std::string> tabelas = {"CLIENTES", "PRODUTOS", "USUARIOS",
                                                   "PARAMETROS"};
  return tabelas;
}

std::string DescricaoBanco(const std::string& ACaminho, const std::string& APapel) {
  return "banco " + (APapel.empty() ? std::string() : APapel + " ") + "(" + ACaminho + ")";
}

void VerificarBancoERP(const TFirebirdSchema& ASchema, const std::string& ACaminho,
                       const std::string& APapel) {
  // Collects the missing tables comma-separated. If CLIENTES and PARAMETROS are missing, this
  // gives "CLIENTES, PARAMETROS".
  std::string faltam;
  for (const std::string& tabela : TabelasBasicasERP())
    if (!ASchema.HasTable(tabela)) faltam += (faltam.empty() ? "" : ", ") + tabela;
  if (faltam.empty()) return;
  std::string texto = "O arquivo do " + DescricaoBanco(ACaminho, APapel) +
                      " não parece ser um banco de dados do ERP: não tem ";
  // Singular or plural depends on whether the list holds a comma. Only USUARIOS missing gives "a
  // tabela USUARIOS"; two missing gives "as tabelas ...".
  texto += faltam.find(',') == std::string::npos ? "a tabela " : "as tabelas ";
  texto += faltam +
           ".\r\nPode ser um banco de auditoria ou de outro sistema. Confira o caminho "
           "informado.\r\n\r\nNenhum dado foi gravado.";
  throw TExecucaoRecusada("Banco de dados não reconhecido", texto);
}

}  // namespace lunavia::analisar
