/*
 * Tests GerarScriptInativos on a fresh database from ErpFixture. Saved scripts the save dialog to
 * choose a file in the temporary folder and returns the bytes written. The expected text is built
 * from the pieces defined here: the header, the CF_SYNC 'S' line, one Update per inactive record
 * that has an integration-2 entry, a commit after each 30 rows read and after the last, and the
 * CF_SYNC 'N' line. Other tests cover the informational dialog when no record is inactive, and the
 * red line when the user refuses.
 */
#include "ErpFixture.h"
#include "matriz/Inativos.h"

#include <gtest/gtest.h>

#include <string>

namespace lunavia::matriz {
namespace {

using erpdb::AddDictionaryEntry;
using erpdb::Txt;
using lunavia::test::ReadBytes;

// Fields that mark a record inactive.
const erpdb::Fields kInativo = {{"INATIVO", Txt("S")}};

const std::string kHeader = "/* Rodar esse script DEPOIS da carga inicial na FILIAL */\r\n\r\n";
const std::string kS =
    "Select rdb$set_context('USER_SESSION','CF_SYNC','S') \"Result\"\r\nFrom "
    "rdb$database;\r\n\r\n";
// As saved: the file ends with a line break after the last line.
const std::string kN =
    "Select rdb$set_context('USER_SESSION','CF_SYNC','N') \"Result\"\r\nFrom rdb$database;\r\n";
const std::string kC = "COMMIT WORK;\r\n\r\n";

// The statement expected for one record: it sets INATIVO to 'S' where INTEGRACOESITENS holds the
// record's code under integration 2 with this id and a table name that matches once upper-cased.
std::string Update(const std::string& tabela, const std::string& id) {
  return "Update " + tabela +
         " p Set p.INATIVO = 'S'\r\nWhere exists(select i.CODTABELA from INTEGRACOESITENS i "
         "Where i.CODINTEGRACAO = 2 and i.CODTABELA = p.CODIGO and i.ID = '" +
         id + "' and upper(i.TABELA) = '" + tabela + "');\r\n\r\n";
}

class InativosTest : public test::ErpFixture {
protected:
  std::string Saved() {
    ui.saveFiles = {dir.File("inativos.txt")};
    // The empty output makes the function ask for a file, which is taken from saveFiles.
    EXPECT_EQ(GerarScriptInativos(*db, ui, TScriptOutput{}), "\U0001F7E2 Script de inativos");
    return ReadBytes(dir.File("inativos.txt"));
  }
};

TEST_F(InativosTest, OnlyRecordsWithAnEntryAreWrittenButEveryRowCounts) {
  // 31 inactive customers (codes 1 to 31) and one active; entries for 2 (stored with a
  // lower-case table name), 31 (a quote in the identifier) and the active 32.
  for (int i = 1; i <= 32; ++i)
    erpdb::AddCliente(*db, "Cliente " + std::to_string(i), Value{},
                      i <= 31 ? kInativo : erpdb::Fields{});
  // The lower-case table name still yields a CLIENTES Update, because the match compares
  // upper(i.TABELA).
  AddDictionaryEntry(*db, 2, "clientes", 2, Txt("cli-2"));
  // The quote in this identifier appears doubled in the Update.
  AddDictionaryEntry(*db, 2, "CLIENTES", 31, Txt("cli'31"));
  AddDictionaryEntry(*db, 2, "CLIENTES", 32, Txt("cli-32"));
  // Code 1 inactive in four tables; the card has an entry of another integration only.
  erpdb::AddProduto(*db, "Produto inativo", Txt("789"), kInativo);
  erpdb::AddProduto(*db, "Produto ativo", Txt("790"));
  AddDictionaryEntry(*db, 2, "PRODUTOS", 1, Txt("prod-1"));
  AddDictionaryEntry(*db, 2, "PRODUTOS", 2, Txt("prod-2"));
  erpdb::AddUsuario(*db, "Usuário", Value{}, std::nullopt, kInativo);
  AddDictionaryEntry(*db, 2, "USUARIOS", 1, Txt("usu-1"));
  erpdb::AddCartao(*db, "Cartão", kInativo);
  // The card's entry belongs to integration 1, so the card writes nothing but still counts as row
  // 1.
  AddDictionaryEntry(*db, 1, "CARTOES", 1, Txt("car-1"));
  erpdb::AddConvenio(*db, "Convênio ativo", Value{});
  AddDictionaryEntry(*db, 2, "CONVENIOS", 1, Txt("conv-1"));

  // The union comes sorted by code, then table: rows 1 to 4 are code 1 (CARTOES, CLIENTES,
  // PRODUTOS, USUARIOS), rows 5 to 34 the customers 2 to 31; row 30 is customer 27.
  EXPECT_EQ(Saved(), kHeader + kS + Update("PRODUTOS", "prod-1") + Update("USUARIOS", "usu-1") +
                         Update("CLIENTES", "cli-2") + kC + Update("CLIENTES", "cli''31") + kC +
                         kN);
}

TEST_F(InativosTest, InactiveRecordsWithoutEntriesGiveOnlyTheFrame) {
  erpdb::AddCliente(*db, "A", Value{}, kInativo);
  erpdb::AddProduto(*db, "B", Txt("1"), kInativo);
  // Rows are read even though none writes, so the single commit still appears between the context
  // lines.
  EXPECT_EQ(Saved(), kHeader + kS + kC + kN);
}

TEST_F(InativosTest, NoInactiveRecordIsReportedAndStillGreen) {
  erpdb::AddCliente(*db, "Ativo", Value{});
  AddDictionaryEntry(*db, 2, "CLIENTES", 1, Txt("cli-1"));
  // Folder output is passed, yet with nothing inactive no file is written at all.
  EXPECT_EQ(GerarScriptInativos(*db, ui, TScriptOutput{dir.Path().string()}),
            "\U0001F7E2 Script de inativos");
  ASSERT_EQ(ui.asked.size(), 2u);
  EXPECT_EQ(ui.asked[0].title, "Script de INATIVOS");
  EXPECT_EQ(ui.asked[0].message,
            "Utilize essa função APENAS se o cliente não quer sincronizar o campo INATIVO no dia "
            "a dia, mas quer na carga inicial.\r\n\r\nDeseja continuar com a operação?");
  EXPECT_EQ(ui.asked[0].type, tmConfirmation);
  // With nothing inactive, an OK-only information dialog replaces the save.
  EXPECT_EQ(ui.asked[1].title, "Geração de script");
  EXPECT_EQ(ui.asked[1].message, "Não há registros inativos no banco de dados.");
  EXPECT_EQ(ui.asked[1].type, tmInformation);
  EXPECT_EQ(ui.asked[1].buttons, (TDialogButtons{btOk}));
  EXPECT_EQ(ui.saveChoices, 0);
  EXPECT_EQ(OtherFiles(), 0);
}

TEST_F(InativosTest, NoGivesTheRedLineAndReadsNothing) {
  erpdb::AddCliente(*db, "A", Value{}, kInativo);
  // Refusing the confirmation returns the red line before any query, so no status is shown and no
  // file is chosen.
  ui.answers = {btNo};
  EXPECT_EQ(GerarScriptInativos(*db, ui, TScriptOutput{}), "\U0001F534 Script de inativos");
  EXPECT_EQ(ui.asked.size(), 1u);
  EXPECT_TRUE(ui.statuses.empty());
  EXPECT_EQ(ui.saveChoices, 0);
}

}  // namespace
}  // namespace lunavia::matriz
