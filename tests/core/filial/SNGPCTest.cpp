/*
 * Tests ImportarSNGPC, which asks one question and then copies prescribers, controlled-drug
 * inventories, SNGPC records and their items from the old database into the new one. Each test
 * works on the fixture's pair `velho` and `novo`, its scripted `ui` and the shared merge state
 * `estado`, which the step fills with old-to-new code maps. The cases cover a full copy whose new
 * codes come from restarted sequences, a declined question, a prescriber the new database already
 * has, and a failure partway through. A last plain test checks how LiteralConselho writes a
 * council value into SQL.
 */
#include "MergePair.h"
#include "database/DatabaseError.h"
#include "filial/SNGPC.h"

namespace lunavia::filial::test {
namespace {

using SNGPCTest = MergePairTest;

// Prescribers by the fixed insert; inventories, records and items through the engine, each
// referenced record resolved once.
TEST_F(SNGPCTest, CopiesPrescribersAndRecords) {
  // The quote in this name must survive the fixed insert. CRO-9 is given no date and must arrive
  // with a NULL DTCADASTRO.
  erpdb::AddMedico(*velho, "CRM-123", "D'AVILA", 1, "SP", Date{2020, 7, 1});
  erpdb::AddMedico(*velho, "CRO-9", "SEM DATA", 2, "RJ", Value{});
  // Old user 4 is the transmitter. The new database gets a user with the same name and document
  // under a code of its own, and every reference to 4 is expected to become that code.
  erpdb::AddUsuario(*velho, "FARMACEUTICO", Txt("303.303.303-03"), std::nullopt,
                    {{"CODIGO", I(4)}});
  // Old product 9 has no counterpart in the new database, so exactly one product is created there.
  erpdb::AddProduto(*velho, "CLONAZEPAM", Txt("7891111111111"), {{"CODIGO", I(9)}});
  erpdb::AddInventario(*velho, I(9), Dec("10.000"),
                       {{"CODIGO", I(1)}, {"CODUSUARIOTRANSMISSOR", I(4)}});
  erpdb::AddSngpc(*velho, Date{2024, 1, 1}, Date{2024, 1, 31},
                  {{"CODIGO", I(3)}, {"CODUSUARIOTRANSMISSOR", I(4)}});
  // Two items of record 3. The second has movement type 2, which must be copied as it is.
  erpdb::AddSngpcItem(*velho, 3, I(9), 1, Dec("2.000"), {{"CODIGO", I(20)}});
  erpdb::AddSngpcItem(*velho, 3, I(9), 2, Dec("1.000"), {{"CODIGO", I(21)}});

  const int usuario = erpdb::AddUsuario(*novo, "FARMACEUTICO", Txt("303.303.303-03"), std::nullopt);
  // Restarting the sequences fixes the codes new rows take: the next values are 701, 31, and then
  // 41 and 42. The assertions below rely on these numbers.
  erpdb::RestartSequence(*novo, "GEN_PRODUTOS_CODIGO", 700);
  erpdb::RestartSequence(*novo, "GEN_FARSNGPC_CODIGO", 30);
  erpdb::RestartSequence(*novo, "GEN_FARSNGPCITENS_CODIGO", 40);

  EXPECT_EQ(ImportarSNGPC(estado, *velho, *novo, ui), "\U0001F7E2 Importação de SNGPC");

  ASSERT_EQ(ui.asked.size(), 1u);
  EXPECT_EQ(ui.asked[0].title, "SNGPC do sistema");
  EXPECT_EQ(ui.asked[0].message, "Deseja importar os dados de SNGPC do banco velho?");
  // One status per table, in copy order, and then an empty text that clears the status line.
  EXPECT_EQ(ui.statuses, (std::vector<std::string>{
                             "Importando FARMEDICOS...", "Importando FARINVENTARIOS...",
                             "Importando FARSNGPC...", "Importando FARSNGPCITENS...", ""}));

  const std::vector<Row> medicos =
      Rows(*novo, "select REGISTRO, NOME, CONSELHO, UF, DTCADASTRO from FARMEDICOS order by 1");
  ASSERT_EQ(medicos.size(), 2u);
  EXPECT_EQ(S(medicos[0][0]), "CRM-123");
  EXPECT_EQ(S(medicos[0][1]), "D'AVILA");
  EXPECT_EQ(N(medicos[0][2]), 1);
  EXPECT_EQ(std::get<Date>(medicos[0][4]), (Date{2020, 7, 1}));
  EXPECT_EQ(S(medicos[1][3]), "RJ");
  EXPECT_TRUE(IsNull(medicos[1][4]));

  EXPECT_EQ(Count(*novo, "PRODUTOS"), 1);
  const Row inventario = One(*novo,
                             "select CODPRODUTO, CODUSUARIOTRANSMISSOR, QUANTIDADE "
                             "from FARINVENTARIOS");
  // 701 is the product created from the restarted sequence. Old product 9 now points there.
  EXPECT_EQ(N(inventario[0]), 701);
  EXPECT_EQ(N(inventario[1]), usuario);
  EXPECT_EQ(std::get<Decimal>(inventario[2]).text, "10.000");

  const Row sngpc = One(*novo, "select CODIGO, DATAINICIAL, CODUSUARIOTRANSMISSOR from FARSNGPC");
  // The record takes 31, the next value after the restart at 30.
  EXPECT_EQ(N(sngpc[0]), 31);
  EXPECT_EQ(std::get<Date>(sngpc[1]), (Date{2024, 1, 1}));
  EXPECT_EQ(N(sngpc[2]), usuario);

  const std::vector<Row> itens = Rows(
      *novo, "select CODIGO, CODSNGPC, CODPRODUTO, TIPOMOVIMENTO from FARSNGPCITENS order by 1");
  ASSERT_EQ(itens.size(), 2u);
  // Old items 20 and 21 become 41 and 42 in their old order. Both point to new record 31 and new
  // product 701.
  EXPECT_EQ(N(itens[0][0]), 41);
  EXPECT_EQ(N(itens[1][0]), 42);
  for (const Row& item : itens) {
    EXPECT_EQ(N(item[1]), 31);
    EXPECT_EQ(N(item[2]), 701);
  }
  EXPECT_EQ(N(itens[1][3]), 2);
  // The state keeps the old-to-new item codes, here 20→41 and 21→42, plus one inventory entry.
  EXPECT_EQ(estado.FPKsFarSNGPCItens, (TMapaCodigos{{20, 41}, {21, 42}}));
  EXPECT_EQ(estado.FPKsFarInventario.size(), 1u);
}

// Declined: red line, nothing written, no status text.
TEST_F(SNGPCTest, Declined) {
  erpdb::AddMedico(*velho, "CRM-1", "X", 1, "SP", Value{});
  // Answers No to the only question.
  ui.answers = {btNo};
  EXPECT_EQ(ImportarSNGPC(estado, *velho, *novo, ui), "\U0001F534 Importação de SNGPC");
  // Declining leaves the prescribers table untouched.
  EXPECT_EQ(Count(*novo, "FARMEDICOS"), 0);
  EXPECT_TRUE(ui.statuses.empty());
}

// A prescriber the new database already has (same REGISTRO, CONSELHO and UF) is kept as the new
// database has it and the step goes on; a NULL name stays NULL.
TEST_F(SNGPCTest, ExistingPrescriberIsKept) {
  erpdb::AddMedico(*velho, "CRM-1", "ANA VELHA", 1, "SP", Date{2020, 1, 1});
  erpdb::AddMedico(*velho, "CRM-1", "ANA NO RJ", 1, "RJ", Value{});
  erpdb::AddMedico(*velho, "CRM-2", "SEM NOME", 1, "SP", Value{});
  // AddMedico always takes a name, so the NULL is set afterwards.
  velho->Execute("update FARMEDICOS set NOME = null where REGISTRO = 'CRM-2'");
  // Same REGISTRO, CONSELHO and UF as the first old row, so that old row matches this one.
  erpdb::AddMedico(*novo, "CRM-1", "ANA NOVA", 1, "SP", Date{2021, 2, 2});

  EXPECT_EQ(ImportarSNGPC(estado, *velho, *novo, ui), "\U0001F7E2 Importação de SNGPC");

  const std::vector<Row> medicos =
      Rows(*novo, "select REGISTRO, UF, NOME, DTCADASTRO from FARMEDICOS order by 1, 2");
  // Rows are ordered by REGISTRO and then UF, so CRM-1 RJ comes before CRM-1 SP.
  ASSERT_EQ(medicos.size(), 3u);
  EXPECT_EQ(S(medicos[0][1]), "RJ");
  EXPECT_EQ(S(medicos[0][2]), "ANA NO RJ");
  EXPECT_EQ(S(medicos[1][1]), "SP");
  // The SP prescriber keeps the new database's name and date, not the old ones.
  EXPECT_EQ(S(medicos[1][2]), "ANA NOVA");
  EXPECT_EQ(std::get<Date>(medicos[1][3]), (Date{2021, 2, 2}));
  EXPECT_EQ(S(medicos[2][0]), "CRM-2");
  EXPECT_TRUE(IsNull(medicos[2][2]));
}

// An error in the step (an inventory whose sequence the new database lacks) ends it with the
// database's error and an empty status line.
TEST_F(SNGPCTest, ErrorClearsStatus) {
  erpdb::AddMedico(*velho, "CRM-1", "A", 1, "SP", Value{});
  erpdb::AddInventario(*velho, Value{}, Dec("1.000"), {{"CODIGO", I(1)}});
  // Without this sequence the inventory insert fails after the prescribers have already been
  // copied.
  novo->Execute("drop sequence GEN_FARINVENTARIOS_CODIGO");
  EXPECT_THROW(ImportarSNGPC(estado, *velho, *novo, ui), DatabaseError);
  ASSERT_FALSE(ui.statuses.empty());
  // The status line is cleared even though the step ends with an exception.
  EXPECT_EQ(ui.statuses.back(), "");
}

TEST(LiteralConselho, NumberTextOrNull) {
  // Text that is a whole integer, optionally negative, is written bare.
  EXPECT_EQ(LiteralConselho(false, "1"), "1");
  EXPECT_EQ(LiteralConselho(false, "-12"), "-12");
  // Any other text is quoted whole, including text that itself looks like SQL.
  EXPECT_EQ(LiteralConselho(false, "CRM"), "'CRM'");
  EXPECT_EQ(LiteralConselho(false, "1); drop table X; --"), "'1); drop table X; --'");
  // An embedded quote is doubled inside the literal.
  EXPECT_EQ(LiteralConselho(false, "O'1"), "'O''1'");
  EXPECT_EQ(LiteralConselho(false, ""), "''");
  // The null flag wins: it gives NULL, while empty text without the flag gives ''.
  EXPECT_EQ(LiteralConselho(true, ""), "NULL");
}

}  // namespace
}  // namespace lunavia::filial::test
