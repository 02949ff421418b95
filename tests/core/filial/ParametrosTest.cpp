/*
 * Tests the step that copies the parameter tables DUAL, PARAMETROS, PARAMETROS2 and PARAMETROSNFE
 * from the old database (velho) into the new one (novo). Each case seeds both databases with the
 * builders, runs ImportarParametros or CopiarTabelaParametros, and compares novo column by column
 * or against a snapshot taken before. Columns the copy must leave alone, references to rows only
 * velho has, lower-case and one-sided columns, a key missing from velho, a Windows-1252 to UTF8
 * crossing and a declined question are covered.
 */
#include "DatabasePair.h"
#include "database/DatabaseError.h"
#include "filial/Parametros.h"
#include "strings/Win1252.h"

namespace lunavia::filial::test {
namespace {

using erpdb::Dec;
using erpdb::Txt;

class ParametrosTest : public DatabasePairTest {
protected:
  // Parameters default to none, so most calls pass plain SQL.
  static void Exec(TConnection& c, const std::string& sql, const std::vector<Value>& params = {}) {
    c.Execute(sql, params);
  }

  /// Every parameter row of a database, described.
  std::vector<std::string> Todos(TConnection& c) {
    // The tables are read in a fixed order, so two snapshots compare equal only if every row and
    // the row order match.
    std::vector<std::string> rows;
    for (const char* table : {"DUAL", "PARAMETROS", "PARAMETROS2", "PARAMETROSNFE"})
      for (const std::string& row : Rows(c, std::string("select * from ") + table))
        rows.push_back(row);
    return rows;
  }
};

TEST_F(ParametrosTest, CopiesTypedValuesAndKeepsExcludedForeignKeyAndMissingColumns) {
  // Both databases get the same default rows and the same lower-case columns, so only the values
  // set below differ.
  for (TConnection* c : {velho.get(), novo.get()}) {
    erpdb::AddParameterRows(*c);
    // A listed column that exists in lower case, and a plain column in lower case.
    Exec(*c, "alter table DUAL drop RECBOLETOCONTA");
    // The quoted name keeps the column in lower case, so the copy must still match it to its
    // listed upper-case name.
    Exec(*c, "alter table DUAL add \"recboletoconta\" integer");
    Exec(*c, "alter table PARAMETROSNFE add \"obsLivre\" varchar(20)");
  }
  // SOMENTEVELHO exists only in velho and SOMENTENOVO only in novo; neither may stop the copy.
  Exec(*velho, "alter table DUAL add SOMENTEVELHO varchar(10)");
  Exec(*novo, "alter table PARAMETROS add SOMENTENOVO integer");

  erpdb::SetParametros(*velho, "DUAL",
                       {{"VERSAOBANCO", std::int64_t{1}},
                        {"BANCOAUDITORIA", Txt("C:\\VELHO\\AUDITORIA.FDB")},
                        {"EMPNOME", Txt("DROGARIA D'AGUA")},
                        {"EMPESTADO", Txt("SP")},
                        {"BALANCOCLASSIFICACAOFORNECEDOR", std::int64_t{4}},
                        {"SOMENTEVELHO", Txt("X")}});
  Exec(*velho, "update DUAL set \"recboletoconta\" = 7");
  erpdb::SetParametros(*novo, "DUAL",
                       {{"VERSAOBANCO", std::int64_t{2}},
                        {"BANCOAUDITORIA", Txt("C:\\NOVO\\AUDITORIA.FDB")},
                        {"EMPNOME", Txt("NOVA")},
                        {"EMPFANTASIA", Value()},
                        {"EMPCOMPLEMENTO", Txt("SALA 2")},
                        {"EMPESTADO", Txt("RJ")},
                        {"BALANCOCLASSIFICACAOFORNECEDOR", std::int64_t{5}}});
  // novo's 8 stays after the import, as VERSAOBANCO 2, BANCOAUDITORIA and
  // BALANCOCLASSIFICACAOFORNECEDOR 5 do, while EMPNOME and EMPESTADO take velho's values.
  Exec(*novo, "update DUAL set \"recboletoconta\" = 8");

  erpdb::SetParametros(*velho, "PARAMETROS",
                       {{"PARCDUPLICATADEFAULT", std::int64_t{3}},
                        {"CONTABBBOLETOBANCO", std::int64_t{11}},
                        {"JUROSMENSAL", Dec("3.5000")},
                        {"MENSAGEMCUPOM", Txt("Volte sempre!\r\nD'AGUA")},
                        {"HORAFECHAMENTO", Time{0, 0, 0, 0}},
                        {"DTULTIMOBACKUP", Timestamp{{2024, 5, 17}, {23, 59, 58, 1234}}},
                        {"LOGOIMPRESSAOCABECALHO", Bytes{std::string("\x00\xff'\r", 4)}},
                        {"CASASDECIMAIS", std::int64_t{3}}});
  erpdb::SetParametros(
      *novo, "PARAMETROS",
      {{"CONTABBBOLETOBANCO", std::int64_t{22}}, {"SOMENTENOVO", std::int64_t{5}}});

  // The group exists only in velho, and CODGRUPOPMC comes out NULL in novo.
  const int grupo = erpdb::AddGrupo(*velho, "PMC");
  erpdb::SetParametros(*velho, "PARAMETROS2",
                       {{"CODGRUPOPMC", std::int64_t{grupo}},
                        {"PEDCODFORNECEDORPANARELLO", std::int64_t{44}},
                        {"URLFARMACIAPOPULAR", Txt("http://x")},
                        {"PERFILSUGESTAOCOMPRA", Txt("A;B")}});
  // With novo's row deleted, the check below expects a PARAMETROS2 row with CODIGO 1 to be present
  // after the import.
  Exec(*novo, "delete from PARAMETROS2");

  erpdb::AddCidade(*velho, "SANTOS", "SP", Txt("3548500"));
  const int cidadeNova = erpdb::AddCidade(*novo, "NITERÓI", "RJ", Txt("3303302"));
  erpdb::AddCidade(*novo, "SANTOS", "SP", Txt("3548500"));
  // CODCIDADE 1 points at velho's city; the result keeps novo's cidadeNova, while SERIE and the
  // plain lower-case column take velho's values.
  Exec(*velho, "update PARAMETROSNFE set CODCIDADE = 1, SERIE = '7', \"obsLivre\" = 'velho'");
  Exec(*novo, "update PARAMETROSNFE set CODCIDADE = ?, SERIE = '2', \"obsLivre\" = 'novo'",
       {std::int64_t{cidadeNova}});

  EXPECT_EQ(ImportarParametros(*velho, *novo, ui), "\U0001F7E2 Importação dos parâmetros");

  ASSERT_EQ(ui.asked.size(), 1u);
  EXPECT_EQ(ui.asked[0].title, "Parâmetros do sistema");
  EXPECT_EQ(ui.asked[0].message, "Deseja importar os PARÂMETROS do banco velho?");
  EXPECT_EQ(ui.asked[0].type, tmConfirmation);
  EXPECT_EQ(ui.asked[0].buttons, (TDialogButtons{btYes, btNo}));

  // EMPCOMPLEMENTO ends NULL although novo held "SALA 2", so a NULL in velho overwrites a value in
  // novo.
  EXPECT_EQ(
      OneRow(*novo,
             "select DUAL, VERSAOBANCO, BANCOAUDITORIA, EMPNOME, EMPFANTASIA, EMPCOMPLEMENTO, "
             "EMPESTADO, BALANCOCLASSIFICACAOFORNECEDOR, \"recboletoconta\" from DUAL"),
      "(int:1, int:2, text:\"C:\\NOVO\\AUDITORIA.FDB\", text:\"DROGARIA D'AGUA\", "
      "text:\"DROGARIA EXEMPLO\", NULL, text:\"SP\", int:5, int:8)");
  EXPECT_EQ(OneRow(*novo,
                   "select CODIGO, PARCDUPLICATADEFAULT, CONTABBBOLETOBANCO, JUROSMENSAL, "
                   "MENSAGEMCUPOM, HORAFECHAMENTO, DTULTIMOBACKUP, LOGOIMPRESSAOCABECALHO, "
                   "CASASDECIMAIS, SOMENTENOVO from PARAMETROS"),
            "(int:1, int:1, int:22, dec:3.5000, text:\"Volte sempre!\r\nD'AGUA\", "
            "time:00:00:00.0000, ts:2024-05-17 23:59:58.1234, bytes:[00 ff 27 0d], int:3, int:5)");
  EXPECT_EQ(OneRow(*novo,
                   "select CODIGO, CODGRUPOPMC, PEDCODFORNECEDORPANARELLO, USARFARMACIAPOPULAR, "
                   "URLFARMACIAPOPULAR, PERFILSUGESTAOCOMPRA, DIASVALIDADEORCAMENTO, "
                   "PERCDESCONTOMAXIMO from PARAMETROS2"),
            "(int:1, NULL, NULL, text:\"S\", text:\"http://x\", text:\"A;B\", int:7, dec:15.00)");
  EXPECT_EQ(OneRow(*novo, "select CODIGO, CODCIDADE, SERIE, \"obsLivre\" from PARAMETROSNFE"),
            "(int:1, int:" + std::to_string(cidadeNova) + ", text:\"7\", text:\"velho\")");
}

// Here no DUAL row in velho has the key 1, and PARAMETROSNFE in velho is empty.
TEST_F(ParametrosTest, TableWithoutKeyOneRowInOldIsLeftUntouched) {
  erpdb::AddParameterRows(*novo);
  erpdb::AddParameterRows(*velho);
  erpdb::SetParametros(*velho, "DUAL", {{"EMPNOME", Txt("OUTRA")}});
  Exec(*velho, "update DUAL set DUAL = 2");
  Exec(*velho, "delete from PARAMETROSNFE");
  Exec(*novo, "update PARAMETROSNFE set SERIE = '9'");
  const std::vector<std::string> before = Todos(*novo);

  // false here means nothing was copied, because no row in velho has novo's key; novo's DUAL keeps
  // its name.
  EXPECT_FALSE(CopiarTabelaParametros(*velho, *novo, "DUAL", {}, "DUAL"));
  // The whole import still ends green, and novo's SERIE 9 survives the empty PARAMETROSNFE in
  // velho.
  EXPECT_EQ(ImportarParametros(*velho, *novo, ui), "\U0001F7E2 Importação dos parâmetros");

  // PARAMETROS and PARAMETROS2 were copied with the values they already had.
  EXPECT_EQ(Todos(*novo), before);
  EXPECT_EQ(OneRow(*novo, "select EMPNOME from DUAL"), "(text:\"DROGARIA EXEMPLO LTDA\")");
  EXPECT_EQ(OneRow(*novo, "select SERIE from PARAMETROSNFE"), "(text:\"9\")");
}

// Parameters cross between a Windows-1252 and a UTF8 database without loss; a character the
// destination cannot hold stops the copy naming the table, the row and the column.
TEST(ParametrosUtf8, TextsCrossCharacterSetsOrTheColumnIsNamed) {
  lunavia::test::TempDir dir;
  erpdb::CreateErpDatabase(dir.File("VELHO.FDB"));
  // Only novo is created in UTF8; velho keeps the builder's default character set.
  erpdb::CreateErpDatabase(dir.File("NOVO.FDB"), "UTF8");
  const auto velho = erpdb::OpenErpDatabase(dir.File("VELHO.FDB"));
  const auto novo = erpdb::OpenErpDatabase(dir.File("NOVO.FDB"));
  for (TConnection* c : {velho.get(), novo.get()}) erpdb::AddParameterRows(*c);

  // These five Windows-1252 bytes, turned into UTF-8, must come back through the UTF8 database
  // unchanged.
  const std::string indefinidos = Win1252::ToUtf8("\x81\x8D\x8F\x90\x9D");
  erpdb::SetParametros(*velho, "DUAL", {{"EMPNOME", Txt("LOJA " + indefinidos)}});
  EXPECT_TRUE(CopiarTabelaParametros(*velho, *novo, "DUAL", {}, "DUAL"));
  auto cursor = novo->OpenCursor("select EMPNOME from DUAL");
  Row row;
  ASSERT_TRUE(cursor->Fetch(row));
  EXPECT_TRUE(row[0] == Value("LOJA " + indefinidos));
  // The cursor on novo is released before novo becomes the source of the next copy.
  cursor.reset();

  erpdb::SetParametros(*novo, "DUAL", {{"EMPFANTASIA", Txt("Ω FARMA")}});
  try {
    // The copy runs back from UTF8 into velho, where Ω has no Windows-1252 byte.
    CopiarTabelaParametros(*novo, *velho, "DUAL", {}, "DUAL");
    ADD_FAILURE() << "no error";
  } catch (const DatabaseError& e) {
    // The message gives the table, the key column with its value and the failing column.
    EXPECT_NE(std::string(e.what()).find("Tabela DUAL, DUAL = 1, coluna EMPFANTASIA"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(ParametrosTest, NoChangesNothing) {
  erpdb::AddParameterRows(*velho);
  erpdb::AddParameterRows(*novo);
  erpdb::SetParametros(*velho, "PARAMETROS2", {{"DIASVALIDADEORCAMENTO", std::int64_t{30}}});
  Exec(*novo, "delete from PARAMETROSNFE");
  const std::vector<std::string> before = Todos(*novo);
  // The first question is answered No, so the import ends red.
  ui.answers = {btNo};

  EXPECT_EQ(ImportarParametros(*velho, *novo, ui), "\U0001F534 Importação dos parâmetros");

  EXPECT_EQ(ui.asked.size(), 1u);
  // The snapshot includes the deleted PARAMETROSNFE row, and velho's 30 days did not reach
  // PARAMETROS2.
  EXPECT_EQ(Todos(*novo), before);
}

}  // namespace
}  // namespace lunavia::filial::test
