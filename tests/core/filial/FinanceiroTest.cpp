/*
 * Tests ImportarFinanceiro, which copies the still-open items of the six tables in kTabelas from
 * velho into novo. Each copied row gets a new code from novo's sequence, and its references are
 * rewritten through the TAcertoBancos maps. TRecordingConnection records every statement sent to
 * novo. This lets the tests check that rows go out as EXECUTE BLOCK inserts, with each receivable
 * sent alone and followed by its settlements. Registrations the engine must create are inserted
 * just before the first row that refers to them. Other tests cover a declined step, empty tables,
 * an unreadable sequence, ConfigFinanceira lookups and references that cannot be resolved.
 */
#include "DatabasePair.h"
#include "RecordingConnection.h"
#include "database/DatabaseError.h"
#include "filial/Financeiro.h"

namespace lunavia::filial::test {
namespace {

using erpdb::Dec;
using erpdb::Txt;

// The order in which the step reports and copies its tables; settlement tables have no entry,
// being written right after their parent row.
const char* const kTabelas[] = {"BLOQUETOSCOBRANCA", "CRDUPLICATAS", "CRCHEQUES",
                                "CONTASAPAGAR",      "VALECOMPRAS",  "CUPOMDESCONTO"};

/// The status texts of a run over every table.
std::vector<std::string> StatusEsperados() {
  std::vector<std::string> textos;
  // Two statuses per table, search then import, so twelve texts in kTabelas order.
  for (const char* tabela : kTabelas) {
    textos.push_back(std::string("Buscando dados da tabela ") + tabela + "...");
    textos.push_back(std::string("Importando ") + tabela + "...");
  }
  return textos;
}

/// "Insert into T (...)" lines of an EXECUTE BLOCK, or the first words of another statement:
/// "block CRDUPLICATAS x3", "Insert into USUARIOS".
std::string Resumo(const std::string& sql) {
  // rfind at position 0 is a starts-with test; a plain statement is cut before its column list, so
  // "Insert into USUARIOS (CODIGO, ..." gives "Insert into USUARIOS".
  if (sql.rfind("Execute Block", 0) != 0) return sql.substr(0, sql.find(" ("));
  std::string tabela;
  int inserts = 0;
  // Each indented insert line of the block counts once, and the table is the word after it.
  for (std::size_t at = sql.find("  Insert into "); at != std::string::npos;
       at = sql.find("  Insert into ", at + 1)) {
    ++inserts;
    // 14 is the length of "  Insert into "; the name runs to the next space, and the last one
    // found is kept, which is enough when a block holds one table.
    tabela = sql.substr(at + 14, sql.find(' ', at + 14) - (at + 14));
  }
  // Three CRDUPLICATASBAIXADO lines give "block CRDUPLICATASBAIXADO x3".
  return "block " + tabela + " x" + std::to_string(inserts);
}

class FinanceiroTest : public DatabasePairTest {
protected:
  // Fresh per test; holds the old-to-new code maps and the unresolved references the step fills.
  TAcertoBancos estado;
};

TEST_F(FinanceiroTest, CopiesOpenItemsWithNewCodesParentsBeforeSettlements) {
  // New database: one registration, boleto, receivable with settlement and payable of its own,
  // so that every copied row gets a code different from its old one.
  erpdb::AddUsuario(*novo, "ADMIN", Txt("000.000.000-00"), std::nullopt);
  erpdb::AddCliente(*novo, "MARIA", Txt("999.999.999-99"));
  // Same name and document as velho's customer, so the engine matches it as code 2 instead of
  // inserting.
  erpdb::AddCliente(*novo, "JOSE SILVA", Txt("123.456.789-00"));
  erpdb::AddFornecedor(*novo, "OUTRO", Txt("00.000.000/0001-00"));
  // novo's own boleto, receivable, settlement and payable take code 1 in their tables, so every
  // copy must get 2 or more.
  erpdb::AddBloqueto(*novo, std::int64_t{1}, Dec("10.00"), 1);
  erpdb::AddDuplicata(*novo, std::int64_t{1}, Dec("5.00"), Date{2024, 8, 1},
                      {{"NRTITULO", Txt("N1")}});
  erpdb::AddBaixaDuplicata(*novo, 1, Dec("5.00"));
  erpdb::AddContaAPagar(*novo, std::int64_t{1}, Dec("9.00"), Date{2024, 8, 1});

  // Codes are wrapped as Value so they can fill override columns such as CODUSUARIO.
  const Value usuario =
      std::int64_t{erpdb::AddUsuario(*velho, "CAIXA1", Txt("111.111.111-11"), std::nullopt)};
  const Value cliente =
      std::int64_t{erpdb::AddCliente(*velho, "JOSE SILVA", Txt("123.456.789-00"))};
  const Value fornecedor =
      std::int64_t{erpdb::AddFornecedor(*velho, "DISTRIBUIDORA X", Txt("11.111.111/0001-11"))};
  // b1 (status 1) and the third boleto (status 2) are copied as 2 and 3; b2 with status 3 stays
  // behind, as the expected rows and FPKsBloqueto show.
  const int b1 = erpdb::AddBloqueto(*velho, cliente, Dec("100.00"), 1);
  const int b2 = erpdb::AddBloqueto(*velho, cliente, Dec("50.00"), 3);
  erpdb::AddBloqueto(*velho, cliente, Dec("40.00"), 2);
  // D1 refers to b1, so its copy must name b1's new code 2.
  const int d1 =
      erpdb::AddDuplicata(*velho, cliente, Dec("90.00"), Date{2024, 8, 10},
                          {{"NRTITULO", Txt("D1")}, {"CODBLOQUETOCOBRANCA", std::int64_t{b1}}});
  // The apostrophe must appear doubled in the generated insert.
  erpdb::AddBaixaDuplicata(*velho, d1, Dec("30.00"),
                           {{"CODUSUARIO", usuario}, {"OBSERVACAO", Txt("PAGO D'AGUA")}});
  erpdb::AddBaixaDuplicata(*velho, d1, Dec("20.00"), {{"CODUSUARIO", usuario}});
  // No user, so its copy keeps CODUSUARIO NULL.
  erpdb::AddBaixaDuplicata(*velho, d1, Dec("10.00"));
  // D2 has BAIXADO NULL and is still copied; its boleto b2 is not, so the copy's
  // CODBLOQUETOCOBRANCA is NULL.
  erpdb::AddDuplicata(
      *velho, cliente, Dec("50.00"), Date{2024, 9, 10},
      {{"NRTITULO", Txt("D2")}, {"BAIXADO", Value()}, {"CODBLOQUETOCOBRANCA", std::int64_t{b2}}});
  // Marked settled with S, D3 is not copied, and neither is its settlement.
  const int d3 = erpdb::AddDuplicata(*velho, cliente, Dec("70.00"), Date{2024, 5, 10},
                                     {{"NRTITULO", Txt("D3")}, {"BAIXADO", Txt("S")}});
  erpdb::AddBaixaDuplicata(*velho, d3, Dec("70.00"));
  erpdb::AddCheque(*velho, cliente, Dec("80.00"), Date{2024, 8, 20}, {{"CODDIGITADOR", usuario}});
  // A settled cheque is not copied; only the 80.00 one arrives.
  erpdb::AddCheque(*velho, cliente, Dec("81.00"), Date{2024, 8, 20}, {{"BAIXADO", Txt("S")}});
  // p1 arrives as 2 with its two settlements; the settled 301.00 payable below does not.
  const int p1 = erpdb::AddContaAPagar(*velho, fornecedor, Dec("300.00"), Date{2024, 8, 30});
  erpdb::AddBaixaContaAPagar(*velho, p1, Dec("100.00"), {{"CODUSUARIO", usuario}});
  erpdb::AddBaixaContaAPagar(*velho, p1, Dec("50.00"));
  erpdb::AddContaAPagar(*velho, fornecedor, Dec("301.00"), Date{2024, 8, 30},
                        {{"BAIXADO", Txt("S")}});
  erpdb::AddValeCompra(*velho, "ANA", Dec("25.00"), {{"USUCADASTRO", usuario}});
  // A used voucher, with DTUTILIZADO set, is not copied.
  erpdb::AddValeCompra(*velho, "BETO", Dec("26.00"),
                       {{"DTUTILIZADO", Date{2024, 7, 1}}, {"USUUTILIZADO", usuario}});
  // Only PROMO10, with SITUACAO 1, arrives; PROMO20 with SITUACAO 2 stays behind.
  erpdb::AddCupomDesconto(*velho, "PROMO10", Dec("10.00"), 1, {{"CODUSUARIO", usuario}});
  erpdb::AddCupomDesconto(*velho, "PROMO20", Dec("20.00"), 2);

  // Records each statement sent to novo, while the rows still reach novo, as the queries below
  // show.
  TRecordingConnection gravado(*novo);
  EXPECT_EQ(ImportarFinanceiro(estado, *velho, gravado, ui),
            "\U0001F7E2 Importação do financeiro em aberto");

  ASSERT_EQ(ui.asked.size(), 1u);
  EXPECT_EQ(ui.asked[0].title, "Contas a pagar e a receber abertos");
  EXPECT_EQ(ui.asked[0].message, "Deseja importar o FINANCEIRO em aberto do banco velho?");
  EXPECT_EQ(ui.asked[0].type, tmConfirmation);
  EXPECT_EQ(ui.asked[0].buttons, (TDialogButtons{btYes, btNo}));
  EXPECT_EQ(ui.statuses, StatusEsperados());

  // The boletos in one block; each receivable alone, then its settlements in one block; the
  // user and the supplier inserted by the engine when first referred to.
  std::vector<std::string> resumo;
  for (const std::string& sql : gravado.executed) resumo.push_back(Resumo(sql));
  // The customer is matched and never inserted. CAIXA1 is inserted by the engine when D1's
  // settlements first name it, and the supplier when p1 does. Later references to CAIXA1 reuse the
  // map.
  EXPECT_EQ(resumo,
            (std::vector<std::string>{
                "block BLOQUETOSCOBRANCA x2", "block CRDUPLICATAS x1", "Insert into USUARIOS",
                "block CRDUPLICATASBAIXADO x3", "block CRDUPLICATAS x1", "block CRCHEQUES x1",
                "Insert into FORNECEDORES", "block CONTASAPAGAR x1", "block CONTASAPAGARBAIXADO x2",
                "block VALECOMPRAS x1", "block CUPOMDESCONTO x1"}));
  // Eleven statements, so index 3 is D1's settlement block.
  ASSERT_EQ(gravado.executed.size(), 11u);
  const std::string colunas =
      "CODIGO, CODCRDUPLICATA, CODUSUARIO, DTBAIXA, HRBAIXA, DESCONTO, JUROS, VALOR, CAIXA, "
      "OBSERVACAO, RESTANTEDECONTA, PERCJUROS, PERCDESCONTO";
  // Settlement codes 2 to 4 follow novo's own settlement 1; CODCRDUPLICATA 2 is D1's new code and
  // CODUSUARIO 2 is CAIXA1's; lines end in CRLF and the block closes with end.
  EXPECT_EQ(gravado.executed[3],
            "Execute Block\r\nAs\r\nBegin\r\n"
            "  Insert into CRDUPLICATASBAIXADO (" +
                colunas +
                ") values (2, 2, 2, '07/05/2024', "
                "'16:40:00', 0.00, 0.00, 30.00, 1, 'PAGO D''AGUA', 'N', NULL, NULL);\r\n"
                "  Insert into CRDUPLICATASBAIXADO (" +
                colunas +
                ") values (3, 2, 2, '07/05/2024', "
                "'16:40:00', 0.00, 0.00, 20.00, 1, NULL, 'N', NULL, NULL);\r\n"
                "  Insert into CRDUPLICATASBAIXADO (" +
                colunas +
                ") values (4, 2, NULL, '07/05/2024', "
                "'16:40:00', 0.00, 0.00, 10.00, 1, NULL, 'N', NULL, NULL);\r\n"
                "end");

  // Boleto 1 is novo's own; 2 and 3 are the copies, pointing at JOSE SILVA's matched code 2.
  EXPECT_EQ(Rows(*novo,
                 "select CODIGO, CODCLIENTE, VALOR, STATUS from BLOQUETOSCOBRANCA order by CODIGO"),
            (std::vector<std::string>{"(int:1, int:1, dec:10.00, int:1)",
                                      "(int:2, int:2, dec:100.00, int:1)",
                                      "(int:3, int:2, dec:40.00, int:2)"}));
  EXPECT_EQ(Rows(*novo,
                 "select CODIGO, NRTITULO, CODCLIENTE, CODBLOQUETOCOBRANCA, BAIXADO, VALOR "
                 "from CRDUPLICATAS order by CODIGO"),
            (std::vector<std::string>{"(int:1, text:\"N1\", int:1, NULL, text:\"N\", dec:5.00)",
                                      "(int:2, text:\"D1\", int:2, int:2, text:\"N\", dec:90.00)",
                                      "(int:3, text:\"D2\", int:2, NULL, NULL, dec:50.00)"}));
  EXPECT_EQ(Rows(*novo,
                 "select CODIGO, CODCRDUPLICATA, CODUSUARIO, VALOR from CRDUPLICATASBAIXADO "
                 "order by CODIGO"),
            (std::vector<std::string>{
                "(int:1, int:1, NULL, dec:5.00)", "(int:2, int:2, int:2, dec:30.00)",
                "(int:3, int:2, int:2, dec:20.00)", "(int:4, int:2, NULL, dec:10.00)"}));
  // CAIXA1 was inserted with its name marked by an asterisk.
  EXPECT_EQ(Rows(*novo, "select CODIGO, NOME from USUARIOS order by CODIGO"),
            (std::vector<std::string>{"(int:1, text:\"ADMIN\")", "(int:2, text:\"*CAIXA1\")"}));
  EXPECT_EQ(Rows(*novo, "select CODIGO, CODCLIENTE, CODDIGITADOR, VALOR from CRCHEQUES"),
            (std::vector<std::string>{"(int:1, int:2, int:2, dec:80.00)"}));
  EXPECT_EQ(
      Rows(*novo, "select CODIGO, RAZAO from FORNECEDORES order by CODIGO"),
      (std::vector<std::string>{"(int:1, text:\"OUTRO\")", "(int:2, text:\"*DISTRIBUIDORA X\")"}));
  EXPECT_EQ(Rows(*novo, "select CODIGO, CODFORNECEDOR, VALOR from CONTASAPAGAR order by CODIGO"),
            (std::vector<std::string>{"(int:1, int:1, dec:9.00)", "(int:2, int:2, dec:300.00)"}));
  EXPECT_EQ(Rows(*novo,
                 "select CODIGO, CODCONTASAPAGAR, CODUSUARIO, VALOR from CONTASAPAGARBAIXADO "
                 "order by CODIGO"),
            (std::vector<std::string>{"(int:1, int:2, int:2, dec:100.00)",
                                      "(int:2, int:2, NULL, dec:50.00)"}));
  EXPECT_EQ(Rows(*novo, "select CODIGO, NOME, USUCADASTRO, VRVALE, DTUTILIZADO from VALECOMPRAS"),
            (std::vector<std::string>{"(int:1, text:\"ANA\", int:2, dec:25.00, NULL)"}));
  EXPECT_EQ(Rows(*novo, "select CODIGO, CUPOM, SITUACAO, CODUSUARIO from CUPOMDESCONTO"),
            (std::vector<std::string>{"(int:1, text:\"PROMO10\", int:1, int:2)"}));

  // Only copied parents are mapped: b2, D3 and the settled payable have no entry.
  EXPECT_EQ(estado.FPKsBloqueto, (TMapaCodigos{{1, 2}, {3, 3}}));
  EXPECT_EQ(estado.FPKsDuplicata, (TMapaCodigos{{1, 2}, {2, 3}}));
  EXPECT_EQ(estado.FPKsContasAPagar, (TMapaCodigos{{1, 2}}));
  // The gauge ends at 1 after the last table, CUPOMDESCONTO, from which one coupon is copied.
  EXPECT_EQ(ui.gaugeMax, 1);
  EXPECT_EQ(ui.gaugeStep, 1);
}

// With every table empty, each status still appears but no statement is executed.
TEST_F(FinanceiroTest, EmptyTablesShowTheirStatusAndWriteNothing) {
  TRecordingConnection gravado(*novo);
  EXPECT_EQ(ImportarFinanceiro(estado, *velho, gravado, ui),
            "\U0001F7E2 Importação do financeiro em aberto");
  EXPECT_EQ(ui.statuses, StatusEsperados());
  EXPECT_TRUE(gravado.executed.empty());
  EXPECT_EQ(ui.gaugeStep, 0);
}

TEST_F(FinanceiroTest, NoCopiesNothing) {
  const int cliente = erpdb::AddCliente(*velho, "JOSE SILVA", Txt("123.456.789-00"));
  erpdb::AddBloqueto(*velho, std::int64_t{cliente}, Dec("100.00"), 1);
  erpdb::AddDuplicata(*velho, std::int64_t{cliente}, Dec("90.00"), Date{2024, 8, 10});
  erpdb::AddCheque(*velho, std::int64_t{cliente}, Dec("80.00"), Date{2024, 8, 20});
  // The confirmation is answered No: no status, no copy, and the engine creates no registrations
  // either.
  ui.answers = {btNo};

  EXPECT_EQ(ImportarFinanceiro(estado, *velho, *novo, ui),
            "\U0001F534 Importação do financeiro em aberto");

  EXPECT_EQ(ui.asked.size(), 1u);
  EXPECT_TRUE(ui.statuses.empty());
  for (const char* tabela : {"CLIENTES", "BLOQUETOSCOBRANCA", "CRDUPLICATAS", "CRCHEQUES"})
    EXPECT_EQ(OneRow(*novo, std::string("select count(*) from ") + tabela), "(int:0)") << tabela;
}

TEST_F(FinanceiroTest, UnreadableSequenceStopsNamingSequenceAndTable) {
  // A cheque with no customer; once the sequence is dropped, the copy cannot get a code.
  erpdb::AddCheque(*velho, Value(), Dec("80.00"), Date{2024, 8, 20});
  novo->Execute("drop sequence GEN_CRCHEQUES_CODIGO");

  try {
    // Copies cheques alone, so the error comes from that table's sequence.
    ImportarTabelaFinanceira(estado, *velho, *novo, ui, tfCheques, 0);
    FAIL() << "esperava um erro";
  } catch (const DatabaseError& erro) {
    // The message names the sequence, the table and the database.
    EXPECT_EQ(erro.ServerMessage(),
              "Não foi possível obter um novo código da sequência GEN_CRCHEQUES_CODIGO para a "
              "tabela CRCHEQUES no banco NOVO.");
  }
  // The failure leaves CRCHEQUES empty.
  EXPECT_EQ(OneRow(*novo, "select count(*) from CRCHEQUES"), "(int:0)");
}

TEST(ConfigFinanceiraTest, KindsAndSequences) {
  // The settlement kind's condition is a prefix naming the parent column and ending in "= ".
  EXPECT_EQ(ConfigFinanceira(tfDuplicatasBaixas).condicao, "CODCRDUPLICATA = ");
  // Sequence names follow GEN_<table>_CODIGO.
  EXPECT_EQ(ConfigFinanceira(tfCupomDesconto).Sequencia(), "GEN_CUPOMDESCONTO_CODIGO");
  // A kind ConfigFinanceira does not know is a usage error.
  EXPECT_THROW(ConfigFinanceira(static_cast<TTabelaFinanceira>(8)), UsageError);
}

// An item whose registration cannot be resolved (a customer with a blank name, a supplier the
// old database lacks) never names the record of the new database that holds the old code: the
// reference is NULL, or, where the column refuses NULL, keeps its value and is listed.
TEST_F(FinanceiroTest, UnresolvedReferenceIsNullOrListed) {
  // Recreated as NOT NULL with default 0, so an unresolved supplier cannot be written as NULL.
  novo->Execute("alter table CONTASAPAGAR drop CODFORNECEDOR");
  novo->Execute("alter table CONTASAPAGAR add CODFORNECEDOR integer default 0 not null");
  // novo's customer 4 and supplier 8 hold the old codes, so falling back to an old code would
  // point at these unrelated records.
  erpdb::AddCliente(*novo, "OUTRO CLIENTE", Txt("999.999.999-99"), {{"CODIGO", std::int64_t{4}}});
  erpdb::AddFornecedor(*novo, "OUTRO FORNECEDOR", Txt("00.000.000/0001-00"),
                       {{"CODIGO", std::int64_t{8}}});
  // The copies get codes 21 and 31.
  erpdb::RestartSequence(*novo, "GEN_CRDUPLICATAS_CODIGO", 20);
  erpdb::RestartSequence(*novo, "GEN_CONTASAPAGAR_CODIGO", 30);

  // A blank name cannot be resolved, so the copied receivable's CODCLIENTE becomes NULL.
  erpdb::AddCliente(*velho, " ", Txt("123.456.789-00"), {{"CODIGO", std::int64_t{4}}});
  erpdb::AddDuplicata(*velho, std::int64_t{4}, Dec("90.00"), Date{2024, 8, 10},
                      {{"CODIGO", std::int64_t{5}}});
  // Supplier 8 is absent from velho; the column refuses NULL, so 8 stays and the reference is
  // listed.
  erpdb::AddContaAPagar(*velho, std::int64_t{8}, Dec("9.00"), Date{2024, 8, 1},
                        {{"CODIGO", std::int64_t{6}}});

  ImportarFinanceiro(estado, *velho, *novo, ui);

  EXPECT_EQ(OneRow(*novo, "select CODIGO, CODCLIENTE from CRDUPLICATAS"), "(int:21, NULL)");
  EXPECT_EQ(OneRow(*novo, "select CODIGO, CODFORNECEDOR from CONTASAPAGAR"), "(int:31, int:8)");
  // The entry holds the table, old code 6, new code 31, the column and the kept value as text.
  EXPECT_EQ(estado.FReferenciasNaoResolvidas,
            (std::vector<TReferenciaNaoResolvida>{{"CONTASAPAGAR", 6, 31, "CODFORNECEDOR", "8"}}));
}

}  // namespace
}  // namespace lunavia::filial::test
