/*
 * Checks the builders that fill a fresh ERP database for tests. Merge lays override fields over
 * default fields. ScrambleAcessos encodes users' access codes. Each Add function inserts one row,
 * takes its code from the table's sequence unless a CODIGO field is given, and returns that code
 * so later rows can refer to it. The parameter builders create the single-row settings tables and
 * update them.
 */
#include "ErpTestSupport.h"

#include "database/DatabaseError.h"
#include "erpdb/Builders.h"

namespace lunavia::erpdb::test {
namespace {

TEST(MergeTest, OverridesByNameIgnoringCaseAndAppendsTheRest) {
  // INATIVO keeps its place and upper-case name from the first list and takes the value from the
  // second. CODROTA, which is absent from the first list, goes at the end.
  const Fields merged = Merge({{"NOME", Txt("A")}, {"INATIVO", Txt("N")}},
                              {{"inativo", Txt("S")}, {"CODROTA", std::int64_t{3}}});
  EXPECT_EQ(merged,
            (Fields{{"NOME", Txt("A")}, {"INATIVO", Txt("S")}, {"CODROTA", std::int64_t{3}}}));
}

TEST(ScrambleAcessosTest, UsesTheErpKey) {
  // Key PORTAL gives the substitution constant 168: each byte b becomes 167 - b, so the digits
  // 0, 1 and 5 (48, 49, 53) become w, v and r (119, 118, 114).
  EXPECT_EQ(ScrambleAcessos("015"), "wvr");
  // Empty input gives empty output.
  EXPECT_EQ(ScrambleAcessos(""), "");
}

using BuildersTest = ErpDatabaseTest;

TEST_F(BuildersTest, CodesComeFromTheSequencesUnlessGiven) {
  EXPECT_EQ(AddCliente(*db, "ANA", Txt("111.444.777-35")), 1);
  EXPECT_EQ(AddCliente(*db, "BIA", std::monostate{}), 2);
  EXPECT_EQ(AddCliente(*db, "CAIO", Txt(""), {{"CODIGO", std::int64_t{50}}}), 50);
  EXPECT_EQ(AddProfissional(*db, "DR. LUIZ", Txt("529.982.247-25")), 1);
  // GEN_ID with an increment of 0 reads the sequence's current value without advancing it, which
  // shows that the professional's code 1 came from this sequence.
  EXPECT_EQ(std::get<std::int64_t>(
                One(*db, "SELECT GEN_ID(GEN_PROFISSIONAIS_PRFCODIGO, 0) FROM RDB$DATABASE")),
            1);
  RestartSequence(*db, "GEN_CIDADES_CODIGO", 5565);
  // After the sequence is restarted at 5565, the next code it gives is 5566.
  EXPECT_EQ(AddCidade(*db, "DISTRITO NOVO", "RJ", std::monostate{}), 5566);
  // A monostate document is stored as NULL, while Txt("") is stored as an empty string. INATIVO is
  // filled with 'N' when no value is given.
  EXPECT_EQ(AllRows(*db, "SELECT CODIGO, NOME, CNPJ_CPF, INATIVO FROM CLIENTES ORDER BY CODIGO"),
            (std::vector<Row>{{std::int64_t{1}, Txt("ANA"), Txt("111.444.777-35"), Txt("N")},
                              {std::int64_t{2}, Txt("BIA"), Value(), Txt("N")},
                              {std::int64_t{50}, Txt("CAIO"), Txt(""), Txt("N")}}));
}

TEST_F(BuildersTest, UsersKeepTheirAccessCodesScrambled) {
  const int withCodes = AddUsuario(*db, "JOÃO D'ÁVILA", Txt("390.533.447-05"), "015114");
  const int without = AddUsuario(*db, "CAIXA", std::monostate{}, std::nullopt);
  EXPECT_EQ(One(*db, "SELECT ACESSOS FROM USUARIOS WHERE CODIGO = ?", {std::int64_t{withCodes}}),
            Txt("wvrvvs"));
  // std::nullopt stores no access codes, so the column is NULL.
  EXPECT_EQ(One(*db, "SELECT ACESSOS FROM USUARIOS WHERE CODIGO = ?", {std::int64_t{without}}),
            Value());
  // Accents and the apostrophe reach the database and come back intact.
  EXPECT_EQ(One(*db, "SELECT NOME FROM USUARIOS WHERE CODIGO = ?", {std::int64_t{withCodes}}),
            Txt("JOÃO D'ÁVILA"));
}

TEST_F(BuildersTest, RowsHangTogetherThroughTheirKeys) {
  const int grupo = AddGrupo(*db, "MEDICAMENTOS");
  const int subgrupo = AddSubgrupo(*db, "ANALGÉSICOS", std::int64_t{grupo});
  const int produto =
      AddProduto(*db, "DIPIRONA 500MG", Txt("7891234567895"),
                 {{"CODGRUPO", std::int64_t{grupo}}, {"CODSUBGRUPO", std::int64_t{subgrupo}}});
  AddLote(*db, produto, "L1", Date{2026, 1, 31}, Dec("5.000"));
  AddCodigoBarras(*db, produto, "7890000000017");
  const int cliente = AddCliente(*db, "ANA", Txt("111.444.777-35"));
  const int boleto = AddBloqueto(*db, std::int64_t{cliente}, Dec("100.00"), 1);
  const int duplicata = AddDuplicata(*db, std::int64_t{cliente}, Dec("100.00"), Date{2024, 8, 10},
                                     {{"CODBLOQUETOCOBRANCA", std::int64_t{boleto}}});
  // Only 40 of the 100 is settled, so the duplicate stays BAIXADO = 'N' and the join below finds
  // it.
  AddBaixaDuplicata(*db, duplicata, Dec("40.00"));
  const int conta =
      AddContaAPagar(*db, std::int64_t{AddFornecedor(*db, "EMS S.A.", Txt("57.507.378/0001-01"))},
                     Dec("900.00"), Date{2024, 8, 1});
  AddBaixaContaAPagar(*db, conta, Dec("300.00"));
  const int sngpc = AddSngpc(*db, Date{2024, 5, 1}, Date{2024, 5, 31});
  AddSngpcItem(*db, sngpc, std::int64_t{produto}, 2, Dec("1.000"));
  AddMedico(*db, "52-1234", "DR. JOSÉ D'ÁVILA", 1, "RJ", Date{2020, 3, 10});

  EXPECT_EQ(Count(*db, "FROM LOTESVALIDADES L JOIN PRODUTOS P ON P.CODIGO = L.CODPRODUTO"), 1);
  EXPECT_EQ(
      Count(*db,
            "FROM CRDUPLICATASBAIXADO B JOIN CRDUPLICATAS D ON D.CODIGO = B.CODCRDUPLICATA "
            "JOIN BLOQUETOSCOBRANCA X ON X.CODIGO = D.CODBLOQUETOCOBRANCA WHERE D.BAIXADO = 'N'"),
      1);
  EXPECT_EQ(Count(*db, "FROM FARSNGPCITENS I JOIN FARSNGPC S ON S.CODIGO = I.CODSNGPC"), 1);
  EXPECT_EQ(Text(One(*db, "SELECT NOME FROM FARMEDICOS")), "DR. JOSÉ D'ÁVILA");
  // The structural links are real constraints: a lot of a missing product is refused.
  EXPECT_THROW(AddLote(*db, 999, "L2", Value(), Dec("1.000")), DatabaseError);
  EXPECT_THROW(AddBaixaContaAPagar(*db, 999, Dec("1.00")), DatabaseError);
  // The same extra barcode twice for one product is refused by the key.
  EXPECT_THROW(AddCodigoBarras(*db, produto, "7890000000017"), DatabaseError);
}

TEST_F(BuildersTest, ParameterRowsAreSingleRowsWithKeyOne) {
  AddParameterRows(*db);
  for (const char* table : {"PARAMETROS", "PARAMETROS2", "PARAMETROSNFE"})
    EXPECT_EQ(Count(*db, std::string("FROM ") + table + " WHERE CODIGO = 1"), 1) << table;
  EXPECT_EQ(Count(*db, "FROM DUAL WHERE DUAL = 1"), 1);
  // Only the named field changes: EMPESTADO keeps the 'RJ' that AddParameterRows wrote.
  SetParametros(*db, "DUAL", {{"BANCOAUDITORIA", Txt("C:\\Vorn\\AUDITORIA.FDB")}});
  EXPECT_EQ(AllRows(*db, "SELECT EMPESTADO, BANCOAUDITORIA FROM DUAL"),
            (std::vector<Row>{{Txt("RJ"), Txt("C:\\Vorn\\AUDITORIA.FDB")}}));
  AddIntegracao(*db, 2, "Filiais", "N");
  // The second call with the same code leaves one INTEGRACOES row, now active, since the join
  // returns a single row with ATIVO 'S'.
  AddIntegracao(*db, 2, "Filiais", "S");
  AddDictionaryEntry(*db, 2, "clientes", 7, Txt("abc"));
  // ATUALIZAR comes back as 'S' without being passed to AddDictionaryEntry.
  EXPECT_EQ(AllRows(*db,
                    "SELECT I.ATIVO, D.TABELA, D.CODTABELA, D.ATUALIZAR, D.ID FROM INTEGRACOES I "
                    "JOIN INTEGRACOESITENS D ON D.CODINTEGRACAO = I.CODIGO"),
            (std::vector<Row>{{Txt("S"), Txt("clientes"), std::int64_t{7}, Txt("S"), Txt("abc")}}));
}

}  // namespace
}  // namespace lunavia::erpdb::test
