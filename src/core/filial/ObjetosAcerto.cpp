/*
 * Builds, once, the list of tables, columns and sequences that the merge steps touch in the new
 * and the old database, taken from the steps' own configurations. Montar fills both sides through
 * Ambos and TObjetosBanco::Tabela, which splits each comma-separated column list into the table's
 * set. ObjetosAcerto keeps the result in a function-local static.
 */
#include "filial/ObjetosAcerto.h"

#include "filial/Financeiro.h"
#include "filial/ImportEngine.h"
#include "filial/Parametros.h"

namespace lunavia::filial {

namespace {

// Strips only blanks at both ends; tabs and line breaks stay. An all-blank text gives an empty
// string, which Tabela then skips. Example: "  NOME " gives "NOME".
std::string Limpo(const std::string& ATexto) {
  std::size_t inicio = 0, fim = ATexto.size();
  while (inicio < fim && ATexto[inicio] == ' ') ++inicio;
  while (fim > inicio && ATexto[fim - 1] == ' ') --fim;
  return ATexto.substr(inicio, fim - inicio);
}

/// The same table and columns in both databases.
void Ambos(TObjetosAcerto& AObjetos, const std::string& ATable, const std::string& AColumns) {
  AObjetos.novo.Tabela(ATable, AColumns);
  AObjetos.velho.Tabela(ATable, AColumns);
}

TObjetosAcerto Montar() {
  TObjetosAcerto objetos;

  for (int i = 0; i < kTabelasImportacao; ++i) {
    const TConfigImportacao& config = ConfigImportacao(static_cast<TTabelaImportacao>(i));
    std::string colunas = config.campoCodigo;
    // The name and key columns are listed only for kinds that are not SempreInserido; the copied
    // columns follow in either case.
    if (!config.SempreInserido()) colunas += ", " + config.campoNome + ", " + config.campoChave;
    for (const std::string& coluna : config.colunas) colunas += ", " + coluna;
    Ambos(objetos, config.tabela, colunas);
    objetos.novo.sequencias.insert(config.Sequencia());
  }

  // Products matched by barcode get prices and stock; every product copied brings its lots
  // and extra barcodes.
  Ambos(objetos, "PRODUTOS",
        "CODIGO, CODBARRAS, INATIVO, PRECOFABRICA, PRECOCUSTO, PRECOMEDIO, QUANTIDADE");
  Ambos(objetos, "LOTESVALIDADES",
        "CODPRODUTO, NRLOTE, VALIDADE, QUANTIDADE, DTFABRICACAO, REGISTROMS");
  // CODIGO and its sequence are added on the new side only, where the sequence supplies the codes
  // of copied lots.
  objetos.novo.Tabela("LOTESVALIDADES", "CODIGO");
  objetos.novo.sequencias.insert("GEN_LOTESVALIDADES_CODIGO");
  Ambos(objetos, "PRODUTOSEAN", "CODPRODUTO, CODBARRAS");

  for (TTabelaFinanceira tipo :
       {tfDuplicatas, tfDuplicatasBaixas, tfCheques, tfBloquetos, tfContasAPagar,
        tfContasAPagarBaixas, tfValeCompras, tfCupomDesconto}) {
    const TConfigFinanceira& config = ConfigFinanceira(tipo);
    Ambos(objetos, config.tabela, config.campos);
    // As with lots, CODIGO and the sequence that numbers copied items belong only to the new
    // database.
    objetos.novo.Tabela(config.tabela, "CODIGO");
    objetos.novo.sequencias.insert(config.Sequencia());
  }

  Ambos(objetos, "FARMEDICOS", "REGISTRO, NOME, CONSELHO, UF, DTCADASTRO");

  for (const TTabelaParametros& tabela : TabelasParametros())
    Ambos(objetos, tabela.tabela, tabela.chave);

  // Only the old database's USUARIOS is listed, since the user limitation works on the old side
  // alone.
  objetos.velho.Tabela("USUARIOS", "CODIGO, ACESSOS");

  // The analyses before the merge count customers by document and name in both databases.
  Ambos(objetos, "CLIENTES", "CODIGO, NOME, CNPJ_CPF");
  return objetos;
}

}  // namespace

void TObjetosBanco::Tabela(const std::string& ATable, const std::string& AColumns) {
  auto& colunas = tabelas[ATable];
  std::size_t inicio = 0;
  while (inicio <= AColumns.size() && !AColumns.empty()) {
    const std::size_t virgula = AColumns.find(',', inicio);
    const std::string coluna = Limpo(AColumns.substr(
        inicio, virgula == std::string::npos ? std::string::npos : virgula - inicio));
    if (!coluna.empty()) colunas.insert(coluna);
    if (virgula == std::string::npos) break;
    inicio = virgula + 1;
  }
}

// The static is built on the first call (thread-safe since C++11); every later call returns the
// same object.
const TObjetosAcerto& ObjetosAcerto() {
  static const TObjetosAcerto objetos = Montar();
  return objetos;
}

}  // namespace lunavia::filial
