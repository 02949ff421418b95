// The analysis of a database on real ERP databases: the counts with their filters, the
// verdict and what the panel shows.

#include "ErpAuditFixture.h"
#include "analisar/AnaliseBanco.h"
#include "database/DatabaseError.h"
#include "erpdb/Builders.h"
#include "erpdb/ErpDatabase.h"
#include "ui/Recusa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace lunavia::analisar::test {
namespace {

using Cliente = std::pair<std::string, Value>;

// One row of the table-driven test: the customers and dictionary codes to load, whether the load
// check is on, and every result the analysis must then give (counts, load label and colour,
// whether the prepare button shows, title colour and verdict).
struct Caso {
  const char* nome;
  std::vector<Cliente> clientes;
  std::vector<int> integracoes;  ///< one dictionary row of each code
  // Passed as the second argument of TAnaliseBanco; with it off the load label reads "-" and a
  // load in the dictionary no longer affects colour, button or verdict.
  bool verificarCarga;
  // Expected counts; the panel's texts must be exactly their decimal form.
  int semCPF;
  int repetido;
  const char* rotuloCarga;
  std::uint32_t corCarga;
  bool prepararVisivel;
  TDialogBoxTitleColor titulo;
  TReturnAnalyze veredito;
};

// A default Value, used for a null document; it is counted as without document, matching the
// "C.CNPJ_CPF is null" term of the listing statement.
const Value kNull{};
const Value kCpfAna = std::string("123.456.789-09");
// Empty masks as they look after trimming; a customer holding only one of them counts as without
// document and never as repeated.
const Value kMascaraCpf = std::string(".   .   -");
const Value kMascaraCnpj = std::string(".   .   /    -");

// Traced example: ANA twice with the same CPF plus BIA with another gives 2 repeated and 0 without
// document, no dictionary row so "Não" in blue, yellow title and raInconsistencia. Only code 2
// marks a done load (codes 1 and 3 leave "Não"), and with the check on a done load turns the title
// red and wins the verdict even when inconsistencies exist.
const std::vector<Caso> kCasos = {
    {"sem clientes e sem carga", {}, {}, true, 0, 0, "Não", kCorAzul, false, tcBlue, raOK},
    {"sem clientes, carga feita",
     {},
     {2},
     true,
     0,
     0,
     "Sim",
     kCorVermelha,
     true,
     tcRed,
     raBancoComCargaInicial},
    {"mesmo documento e mesmo nome contam 2",
     {{"ANA", kCpfAna}, {"ANA", kCpfAna}, {"BIA", std::string("111.111.111-11")}},
     {},
     true,
     0,
     2,
     "Não",
     kCorAzul,
     false,
     tcYellow,
     raInconsistencia},
    {"mesmo documento com nomes diferentes nao conta",
     {{"ANA", kCpfAna}, {"ANA SILVA", kCpfAna}},
     {},
     true,
     0,
     0,
     "Não",
     kCorAzul,
     false,
     tcBlue,
     raOK},
    {"mascaras vazias, brancos e nulo sao sem documento",
     {{"ANA", kMascaraCpf},
      {"ANA", kMascaraCpf},
      {"BIA", kMascaraCnpj},
      {"BIA", kMascaraCnpj},
      {"CAIO", std::string("")},
      {"DORA", std::string("   ")},
      {"EVA", kNull},
      {"FABIO", std::string("  .   .   -  ")}},
     {},
     true,
     8,
     0,
     "Não",
     kCorAzul,
     false,
     tcYellow,
     raInconsistencia},
    {"so outras integracoes", {}, {1, 3}, true, 0, 0, "Não", kCorAzul, false, tcBlue, raOK},
    {"carga feita e inconsistencias",
     {{"ANA", kNull}},
     {2},
     true,
     1,
     0,
     "Sim",
     kCorVermelha,
     true,
     tcRed,
     raBancoComCargaInicial},
    {"sem carga e com inconsistencias",
     {{"ANA", kNull}},
     {1},
     true,
     1,
     0,
     "Não",
     kCorAzul,
     false,
     tcYellow,
     raInconsistencia},
    {"verificacao desligada com carga feita",
     {{"ANA", kNull}},
     {2},
     false,
     1,
     0,
     "-",
     kCorAzul,
     false,
     tcYellow,
     raInconsistencia},
    {"verificacao desligada sem inconsistencias",
     {},
     {2},
     false,
     0,
     0,
     "-",
     kCorAzul,
     false,
     tcBlue,
     raOK},
};

// Each test gets a fresh ERP database file in its own temporary folder; TearDown releases the
// connection before the fixture's members, the folder among them, are destroyed.
class AnaliseBancoTest : public ::testing::Test {
protected:
  void SetUp() override {
    path = dir.File("ERP.FDB");
    erpdb::CreateErpDatabase(path);
    db = erpdb::OpenErpDatabase(path);
  }
  void TearDown() override { db.reset(); }

  lunavia::test::TempDir dir;
  std::string path;
  std::unique_ptr<TConnection> db;
};

TEST_F(AnaliseBancoTest, CountsVerdictAndPanelByCase) {
  // All cases share one database, so each must clear what the previous one added.
  for (const Caso& caso : kCasos) {
    SCOPED_TRACE(caso.nome);
    // Both tables are emptied before loading, which keeps the cases independent of their order.
    db->Execute("DELETE FROM CLIENTES");
    db->Execute("DELETE FROM INTEGRACOESITENS");
    for (const auto& [nome, documento] : caso.clientes) erpdb::AddCliente(*db, nome, documento);
    // Each listed code gets one dictionary row for CLIENTES.
    for (int codigo : caso.integracoes)
      erpdb::AddDictionaryEntry(*db, codigo, "CLIENTES", 1, std::string("id"));

    // Analisar returns the verdict and Verdict must report the same value afterwards.
    TAnaliseBanco analise(*db, caso.verificarCarga);
    EXPECT_EQ(caso.veredito, analise.Analisar());
    EXPECT_EQ(caso.veredito, analise.Verdict());
    EXPECT_EQ(caso.semCPF, analise.ClientesSemCPF());
    EXPECT_EQ(caso.repetido, analise.ClientesComCPFRepetido());
    EXPECT_EQ(std::to_string(caso.semCPF), analise.TextoClientesSemCPF());
    EXPECT_EQ(std::to_string(caso.repetido), analise.TextoClientesComCPFRepetido());
    EXPECT_EQ(caso.rotuloCarga, analise.TextoBancoComCargaInicial());
    EXPECT_EQ(caso.corCarga, analise.CorBancoComCargaInicial());
    EXPECT_EQ(caso.titulo, analise.TitleColor());
    // The listing buttons show only when their count is above zero; the prepare button follows the
    // case's own flag.
    EXPECT_EQ(caso.semCPF > 0, analise.Visible(baSQLSemCPF));
    EXPECT_EQ(caso.semCPF > 0, analise.Visible(baViewSemCPF));
    EXPECT_EQ(caso.repetido > 0, analise.Visible(baSQLComCPFRepetido));
    EXPECT_EQ(caso.repetido > 0, analise.Visible(baViewComCPFRepetido));
    EXPECT_EQ(caso.prepararVisivel, analise.Visible(baPrepareDatabase));
  }
}

// Dropping the dictionary table proves that with the check off it is never queried: the analysis
// still counts and labels the load "-".
TEST_F(AnaliseBancoTest, WithoutTheLoadCheckTheDictionaryIsNeverRead) {
  erpdb::AddCliente(*db, "ANA", kNull);
  db->Execute("DROP TABLE INTEGRACOESITENS");

  TAnaliseBanco semVerificacao(*db, false);
  EXPECT_EQ(raInconsistencia, semVerificacao.Analisar());
  EXPECT_EQ("-", semVerificacao.TextoBancoComCargaInicial());

  // With the check the missing table is named before anything is counted.
  TAnaliseBanco comVerificacao(*db, true);
  // With the check on the refusal names the missing table before counting, lines separated by
  // CRLF, ending with the note that nothing was written.
  try {
    comVerificacao.Analisar();
    ADD_FAILURE() << "a análise deveria recusar o banco";
  } catch (const TExecucaoRecusada& recusa) {
    EXPECT_EQ(std::string(recusa.what()),
              "Faltam no banco (" + path +
                  ") objetos de que a análise precisa:\r\n  tabela INTEGRACOESITENS\r\n\r\n"
                  "Nenhum dado foi gravado.");
  }
}

// The repeated-document count, computed by grouping, on a fixture counted by hand from the
// filter's definition: a customer counts when another code has the same non-blank document
// and the same name, documents and names compared with "=" (trailing blanks ignored).
TEST_F(AnaliseBancoTest, RepeatedDocumentsCountedByHand) {
  // Hand count: ANA/111 twice gives 2, CAIO/333 three times gives 3 (lowercase caio differs under
  // "="), FABIO's "444 " equals "444" and HELIO's "HELIO " equals "HELIO" under padding, 2 each;
  // total 9.
  const std::vector<Cliente> clientes = {
      {"ANA", std::string("111")},
      {"ANA", std::string("111")},  // 2
      {"ANA", std::string("222")},
      {"BIA", std::string("222")},  // 0: names differ
      {"CAIO", std::string("333")},
      {"CAIO", std::string("333")},  // 3
      {"CAIO", std::string("333")},
      {"caio", std::string("333")},  // 0: case differs
      {"DORA", kMascaraCpf},
      {"DORA", kMascaraCpf},  // 0: blank mask
      {"DORA", kMascaraCnpj},
      {"DORA", kMascaraCnpj},  // 0: blank mask
      {"EVA", kNull},
      {"EVA", kNull},  // 0: no document
      {"GIL", std::string("")},
      {"GIL", std::string("  ")},  // 0: blank
      {"FABIO", std::string("444 ")},
      {"FABIO", std::string("444")},  // 2: "=" pads
      {"HELIO ", std::string("555")},
      {"HELIO", std::string("555")},  // 2: "=" pads
      {"IVO", std::string("666")},    // 0: alone
  };
  for (const auto& [nome, documento] : clientes) erpdb::AddCliente(*db, nome, documento);
  // Two customers with document 777 whose names both end null; the first update nulls one, the
  // second nulls both, and null never equals null, so neither counts.
  erpdb::AddCliente(*db, "", std::string("777"));
  db->Execute("update CLIENTES set NOME = null where CNPJ_CPF = '777'");
  erpdb::AddCliente(*db, "X", std::string("777"));
  db->Execute("update CLIENTES set NOME = null where CNPJ_CPF = '777'");  // 0: null names

  TAnaliseBanco analise(*db, false);
  analise.Analisar();
  EXPECT_EQ(analise.ClientesComCPFRepetido(), 2 + 3 + 2 + 2);
  EXPECT_EQ(analise.TextoClientesComCPFRepetido(), "9");
  // The listing statement that the copy button gives selects the same customers.
  const auto cursor = db->OpenCursor(SQLListagem(lcComCPFRepetido));
  Row row;
  int listados = 0;
  while (cursor->Fetch(row)) ++listados;
  EXPECT_EQ(listados, 9);
}

// A file that is not an ERP database is said to be one before anything is counted.
TEST_F(AnaliseBancoTest, AnAuditDatabaseIsNotCounted) {
  // An audit database lacks the ERP tables, so the analysis refuses it before any count, with its
  // own title and a message naming the four tables it looked for.
  const std::string caminho = dir.File("AUDITORIA.FDB");
  erpdb::CreateAuditDatabase(caminho);
  auto auditoria = erpdb::OpenErpDatabase(caminho);
  TAnaliseBanco analise(*auditoria, true);
  try {
    analise.Analisar();
    ADD_FAILURE() << "a análise deveria recusar o banco de auditoria";
  } catch (const TExecucaoRecusada& recusa) {
    EXPECT_EQ(recusa.Titulo(), "Banco de dados não reconhecido");
    EXPECT_EQ(std::string(recusa.what()),
              "O arquivo do banco (" + caminho +
                  ") não parece ser um banco de dados do ERP: não tem as tabelas CLIENTES, "
                  "PRODUTOS, USUARIOS, PARAMETROS.\r\nPode ser um banco de auditoria ou de outro "
                  "sistema. Confira o caminho informado.\r\n\r\nNenhum dado foi gravado.");
  }
}

// Before Analisar runs, the panel shows zeros, "Não" in blue, an empty hint and every button
// visible.
TEST_F(AnaliseBancoTest, PanelAsBuilt) {
  TAnaliseBanco analise(*db, true);
  EXPECT_EQ("0", analise.TextoClientesSemCPF());
  EXPECT_EQ("0", analise.TextoClientesComCPFRepetido());
  EXPECT_EQ("Não", analise.TextoBancoComCargaInicial());
  EXPECT_EQ(kCorAzul, analise.CorBancoComCargaInicial());
  EXPECT_EQ(tcBlue, analise.TitleColor());
  EXPECT_EQ("", analise.Hint());
  for (TBotaoAnalise botao :
       {baSQLSemCPF, baViewSemCPF, baSQLComCPFRepetido, baViewComCPFRepetido, baPrepareDatabase})
    EXPECT_TRUE(analise.Visible(botao));
}

// Entering a button sets its hint and leaving clears it; copying returns the statement and sets
// "SQL copiado" until the mouse leaves.
TEST_F(AnaliseBancoTest, HintsAndCopiedStatements) {
  TAnaliseBanco analise(*db, true);
  const std::vector<std::pair<TBotaoAnalise, std::string>> hints = {
      {baSQLSemCPF, "Gerar SQL dos registros"},
      {baViewSemCPF, "Visualizar os clientes"},
      {baSQLComCPFRepetido, "Gerar SQL dos registros"},
      {baViewComCPFRepetido, "Visualizar os clientes"},
      {baPrepareDatabase, "Preparar o banco para nova carga inicial"}};
  for (const auto& [botao, hint] : hints) {
    analise.MouseEnter(botao);
    EXPECT_EQ(hint, analise.Hint());
    analise.MouseLeave(botao);
    EXPECT_EQ("", analise.Hint());
  }

  EXPECT_EQ(
      "Select\r\n  C.NOME, C.CODIGO\r\nFrom\r\n  CLIENTES C\r\nWhere\r\n"
      "  trim(C.CNPJ_CPF) = '' or trim(C.CNPJ_CPF) = '.   .   -' or "
      "trim(C.CNPJ_CPF) = '.   .   /    -' or C.CNPJ_CPF is null\r\nOrder by\r\n  C.NOME",
      analise.CopiarSQL(lcSemCPF));
  EXPECT_EQ("SQL copiado", analise.Hint());
  // Clears the "SQL copiado" hint so the next check proves the second copy sets it again.
  analise.MouseLeave(baSQLSemCPF);
  EXPECT_EQ(
      "Select\r\n  C.CNPJ_CPF as Documento, C.NOME, C.CODIGO\r\nFrom\r\n  CLIENTES C\r\nWhere\r\n"
      "  exists(Select C2.CODIGO From CLIENTES C2 Where C.CNPJ_CPF = C2.CNPJ_CPF and "
      "trim(C.CNPJ_CPF) <> '' and trim(C.CNPJ_CPF) <> '.   .   -' and "
      "trim(C.CNPJ_CPF) <> '.   .   /    -' and C.CNPJ_CPF is not null and "
      "C.CODIGO <> C2.CODIGO and C.NOME = C2.NOME)\r\nOrder by\r\n  C.CNPJ_CPF, C.NOME",
      analise.CopiarSQL(lcComCPFRepetido));
  EXPECT_EQ("SQL copiado", analise.Hint());
}

// Turns a data set into a grid: one header row of field names, then each record's fields as
// strings from First to Eof, so whole listings compare at once.
std::vector<std::vector<std::string>> Grid(TLibDataSet& data) {
  std::vector<std::vector<std::string>> grid;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < data.FieldCount(); ++i)
    names.push_back(data.FieldByIndex(i).FieldName());
  grid.push_back(names);
  for (data.First(); !data.Eof(); data.Next()) {
    std::vector<std::string> row;
    for (std::size_t i = 0; i < data.FieldCount(); ++i)
      row.push_back(data.FieldByIndex(i).AsString());
    grid.push_back(row);
  }
  return grid;
}

TEST_F(AnaliseBancoTest, ViewersListTheOffendingCustomers) {
  // With no offending customers the viewers return no data set at all.
  TAnaliseBanco vazio(*db, true);
  EXPECT_EQ(nullptr, vazio.Visualizar(lcSemCPF).dataSet);
  EXPECT_EQ(nullptr, vazio.Visualizar(lcComCPFRepetido).dataSet);

  // BRUNO (null) and ANA (empty mask) lack a document; the two CARLOS rows repeat a document and
  // name; DANI shares the document under another name and is not listed.
  const int bruno = erpdb::AddCliente(*db, "BRUNO", kNull);
  const int ana = erpdb::AddCliente(*db, "ANA", kMascaraCpf);
  const int carlos1 = erpdb::AddCliente(*db, "CARLOS", std::string("222.222.222-22"));
  const int carlos2 = erpdb::AddCliente(*db, "CARLOS", std::string("222.222.222-22"));
  erpdb::AddCliente(*db, "DANI", std::string("222.222.222-22"));

  TAnaliseBanco analise(*db, true);
  const TVisualizacaoClientes semCPF = analise.Visualizar(lcSemCPF);
  ASSERT_NE(nullptr, semCPF.dataSet);
  EXPECT_EQ(350, semCPF.width);
  EXPECT_EQ("2 clientes sem CPF", semCPF.caption);
  // The listing orders by name, so ANA comes before BRUNO.
  EXPECT_EQ(
      (std::vector<std::vector<std::string>>{
          {"NOME", "CODIGO"}, {"ANA", std::to_string(ana)}, {"BRUNO", std::to_string(bruno)}}),
      Grid(*semCPF.dataSet));

  const TVisualizacaoClientes repetidos = analise.Visualizar(lcComCPFRepetido);
  ASSERT_NE(nullptr, repetidos.dataSet);
  EXPECT_EQ(460, repetidos.width);
  EXPECT_EQ("2 clientes com CPF repetido", repetidos.caption);
  const auto grid = Grid(*repetidos.dataSet);
  ASSERT_EQ(3u, grid.size());
  EXPECT_EQ((std::vector<std::string>{"DOCUMENTO", "NOME", "CODIGO"}), grid[0]);
  EXPECT_EQ("222.222.222-22", grid[1][0]);
  EXPECT_EQ("CARLOS", grid[1][1]);
  EXPECT_EQ("CARLOS", grid[2][1]);
  // Codes are sorted because rows with the same document and name have no set order between them.
  std::vector<std::string> codes = {grid[1][2], grid[2][2]};
  std::sort(codes.begin(), codes.end());
  std::vector<std::string> expected = {std::to_string(carlos1), std::to_string(carlos2)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, codes);
}

}  // namespace
}  // namespace lunavia::analisar::test
