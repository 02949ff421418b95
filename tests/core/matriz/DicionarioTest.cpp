/*
 * Tests GerarScriptDicionario, which turns an ERP database's dictionary rows for integration 2
 * into a Firebird script for a branch, and SequenciaDaTabela, which names the sequence each
 * table's restart uses. The k constants and Item, Restart and Missing rebuild the script's fixed
 * pieces as saved bytes. Each expected file is assembled from them in the order the script writes
 * them. The fixture's Saved runs the step with a save path scripted and reads the file back. Cases
 * cover several tables, branches with login parameters, the commit after thirty rows, sequence
 * values beyond 32 bits, a refusal, an empty dictionary and a cancelled save.
 */
#include "ErpFixture.h"
#include "matriz/Dicionario.h"

#include <gtest/gtest.h>

#include <string>

namespace lunavia::matriz {
namespace {

using erpdb::AddDictionaryEntry;
using erpdb::Txt;
using lunavia::test::ReadBytes;

// The expected texts below are the script's bytes as saved: Windows-1252, CR LF.
const std::string kHeader = "/* Rodar esse script ANTES da carga inicial na FILIAL */\r\n\r\n";
// Placeholder company data written into DUAL. Accented letters are single Windows-1252 bytes.
const std::string kDual =
    "/* Dados de empresa fict\xED"
    "cios, ser\xE3o substitu\xED"
    "dos ao importar os par\xE2metros do banco antigo */\r\n"
    "Update DUAL Set EMPNOME = 'Nome da empresa', EMPENDERECO = 'Endere\xE7o da empresa', "
    "EMPNUMERO = 'N\xFAmero', EMPBAIRRO = 'Bairro', EMPCIDADE = 'Cidade', EMPESTADO = 'RJ', "
    "EMPCNPJ = '52718093/0001-98', EMPINSCRICAOESTADUAL = 'ISENTO', "
    "EMPCODMUNICIPIOIBGE = '3304706';\r\n\r\n";
const std::string kIntegracoes =
    "Update or Insert into INTEGRACOES (CODIGO, NOME, ATIVO)Values (2,'Filiais','S');\r\n\r\n";
// Always written near the end: it clears PAGDIGITAIS and restarts its sequence at 0.
const std::string kPagDigitais =
    "Delete from PAGDIGITAIS;\r\n\r\nALTER SEQUENCE GEN_PAGDIGITAIS_CODIGO RESTART WITH "
    "0;\r\n\r\n";
const std::string kParametros = "Update PARAMETROS set INTEGRACAOFILIAIS = 'S';\r\n\r\n";
const std::string kC = "COMMIT WORK;\r\n\r\n";

std::string Item(const std::string& tabela, int cod, const std::string& atualizar,
                 const std::string& id) {
  // The caller passes `id` already escaped, with quotes doubled as in "O''Neil".
  return "Update or Insert into INTEGRACOESITENS (CODINTEGRACAO, TABELA, CODTABELA, ATUALIZAR, "
         "ID)\r\nValues (2, '" +
         tabela + "', " + std::to_string(cod) + ", '" + atualizar + "', '" + id + "');\r\n\r\n";
}

std::string Restart(const std::string& sequence, std::int64_t value) {
  return "ALTER SEQUENCE " + sequence + " RESTART WITH " + std::to_string(value) + ";\r\n\r\n";
}

/// The line that stands for the restart of a sequence the database does not have.
std::string Missing(const std::string& sequence) {
  // Written in place of a restart when the table's sequence does not exist.
  return "/* Sequ\xEAncia " + sequence + " n\xE3o reiniciada: n\xE3o existe no banco */\r\n\r\n";
}

/// The rows of one table come in the database's order: either of two texts is right.
void ExpectOneOf(const std::string& actual, const std::string& a, const std::string& b) {
  // Passes when `actual` equals `b`; otherwise it is compared with `a`, so a failure is reported
  // against `a`.
  if (actual != b) {
    EXPECT_EQ(actual, a);
  }
}

class DicionarioTest : public test::ErpFixture {
protected:
  /// Runs the step with the save choice answered and returns the saved bytes.
  std::string Saved() {
    // Scripts the save path and expects the step to end green.
    ui.saveFiles = {dir.File("dicionario.txt")};
    EXPECT_EQ(GerarScriptDicionario(*db, ui, TScriptOutput{}),
              "\U0001F7E2 Script do dicionário de códigos");
    return ReadBytes(dir.File("dicionario.txt"));
  }
};

TEST_F(DicionarioTest, SeveralTablesWithoutBranchesOrLogin) {
  AddDictionaryEntry(*db, 2, "CIDADES", 12, Txt("cid-12"));
  AddDictionaryEntry(*db, 2, "CIDADES", 5565, Txt("cid-5565"));
  AddDictionaryEntry(*db, 2, "CIDADES", 5566, Txt("cid-5566"));
  AddDictionaryEntry(*db, 2, "CLIENTES", 1, Txt("cli-1"));
  // ATUALIZAR 'N' and a quote in the ID must both come through.
  AddDictionaryEntry(*db, 2, "CLIENTES", 2, Txt("O'Neil"), "N");
  // PAGDIGITAIS is restarted from GEN_PAGAMENTOS_CODIGO (8), not from its own sequence (3).
  AddDictionaryEntry(*db, 2, "PAGDIGITAIS", 3, Txt("pag-3"));
  AddDictionaryEntry(*db, 2, "PROFISSIONAIS", 4, Txt("prf-4"));
  // XYZ has no sequence, so a Missing line follows its row.
  AddDictionaryEntry(*db, 2, "XYZ", 9, Txt("xyz-9"));
  // A lower-case name sorts after every upper-case one. Its sequence name is built in upper case.
  AddDictionaryEntry(*db, 2, "produtos", 7, Txt("prod-7"));
  // Integration 1 is left out of the script.
  AddDictionaryEntry(*db, 1, "CLIENTES", 1, Txt("outra integração"));
  // Each restart uses the value the sequence holds when the script is built, here 5570.
  erpdb::RestartSequence(*db, "GEN_CIDADES_CODIGO", 5570);
  erpdb::RestartSequence(*db, "GEN_CLIENTES_CODIGO", 42);
  erpdb::RestartSequence(*db, "GEN_PAGAMENTOS_CODIGO", 8);
  erpdb::RestartSequence(*db, "GEN_PAGDIGITAIS_CODIGO", 3);
  erpdb::RestartSequence(*db, "GEN_PROFISSIONAIS_PRFCODIGO", 5);
  erpdb::RestartSequence(*db, "GEN_PRODUTOS_CODIGO", 77);

  // Ordered by TABELA: upper-case names first; no FILIAIS rows leave three empty lines after
  // the INTEGRACOES statement; no PARAMETROFILIAL row leaves only the PARAMETROS update. The
  // two customers may come in either order: the query orders by table only.
  const auto expected = [](const std::string& clientes) {
    // Of the CIDADES rows, codes 12 and 5565 are left out; only 5566 appears.
    return kHeader + kDual + kIntegracoes + "\r\n\r\n" + Item("CIDADES", 5566, "S", "cid-5566") +
           Restart("GEN_CIDADES_CODIGO", 5570) + clientes + Restart("GEN_CLIENTES_CODIGO", 42) +
           Item("PAGDIGITAIS", 3, "S", "pag-3") + Restart("GEN_PAGAMENTOS_CODIGO", 8) +
           Item("PROFISSIONAIS", 4, "S", "prf-4") + Restart("GEN_PROFISSIONAIS_PRFCODIGO", 5) +
           Item("XYZ", 9, "S", "xyz-9") + Missing("GEN_XYZ_CODIGO") +
           Item("produtos", 7, "S", "prod-7") + Restart("GEN_PRODUTOS_CODIGO", 77) + kPagDigitais +
           kParametros + kC;
  };
  const std::string um = Item("CLIENTES", 1, "S", "cli-1");
  const std::string dois = Item("CLIENTES", 2, "N", "O''Neil");
  ExpectOneOf(Saved(), expected(um + dois), expected(dois + um));
}

TEST_F(DicionarioTest, OneTableWithBranchesAndLogin) {
  AddDictionaryEntry(*db, 2, "CLIENTES", 5, Txt("a"));
  AddDictionaryEntry(*db, 2, "CLIENTES", 6, Txt("b"));
  erpdb::AddFilial(*db, "Matriz");
  erpdb::AddFilial(*db, "Filial D'Ávila");
  // Row 1 of PARAMETROFILIAL holds the login, with a quote, and synchronisation type 2.
  erpdb::SetParametros(*db, "PARAMETROFILIAL",
                       {{"LOGIN", Txt("lo'gin")},
                        {"SENHA", Txt("s3nha")},
                        {"SCHEMADB", Txt("rede_x")},
                        {"TIPOSINCRONIZACAOFILIAIS", Value{std::int64_t{2}}}});
  // A second row, code 2, which the script does not write.
  erpdb::InsertRow(*db, "PARAMETROFILIAL",
                   {{"CODIGO", Value{std::int64_t{2}}}, {"LOGIN", Txt("outro")}});
  erpdb::RestartSequence(*db, "GEN_CLIENTES_CODIGO", 6);

  const auto expected = [](const std::string& clientes) {
    // Branches follow INTEGRACOES in code order, followed by a commit. Only PARAMETROFILIAL row 1
    // is written, with its quote doubled. Its synchronisation type is written as 1 even though the
    // row holds 2, and another commit follows.
    return kHeader + kDual + kIntegracoes +
           "Update or Insert into FILIAIS (CODIGO, NOME)Values (1, 'Matriz');\r\n\r\n"
           "Update or Insert into FILIAIS (CODIGO, NOME)Values (2, 'Filial D''\xC1vila');"
           "\r\n\r\n" +
           kC + clientes + Restart("GEN_CLIENTES_CODIGO", 6) + kPagDigitais +
           "Update or Insert into PARAMETROFILIAL (CODIGO, LOGIN, SENHA, SCHEMADB, "
           "TIPOSINCRONIZACAOFILIAIS)Values (1, 'lo''gin', 's3nha', 'rede_x', 1);\r\n\r\n" +
           kC + kParametros + kC;
  };
  const std::string cinco = Item("CLIENTES", 5, "S", "a");
  const std::string seis = Item("CLIENTES", 6, "S", "b");
  ExpectOneOf(Saved(), expected(cinco + seis), expected(seis + cinco));
}

TEST_F(DicionarioTest, CommitFallsAfterTheThirtiethRowWhereverItIs) {
  // Rows 1 to 30 are the tables T01 to T30 (no sequences: no restarts), row 31 the table
  // U: the restart of T30 comes after the commit, inside row 31.
  std::string rows;
  for (int i = 1; i <= 30; ++i) {
    // Zero-padded names keep T01 to T30 in numeric order when sorted as text.
    const std::string tabela = (i < 10 ? "T0" : "T") + std::to_string(i);
    AddDictionaryEntry(*db, 2, tabela, i, Txt("id" + std::to_string(i)));
    // A table's restart line is written when the next table begins, so each Missing line comes
    // before the next item.
    if (i > 1)
      rows +=
          Missing("GEN_T" + std::string(i - 1 < 10 ? "0" : "") + std::to_string(i - 1) + "_CODIGO");
    rows += Item(tabela, i, "S", "id" + std::to_string(i));
  }
  AddDictionaryEntry(*db, 2, "U", 31, Txt("id31"));

  // The commit falls after the thirtieth item, ahead of T30's Missing line.
  EXPECT_EQ(Saved(), kHeader + kDual + kIntegracoes + "\r\n\r\n" + rows + kC +
                         Missing("GEN_T30_CODIGO") + Item("U", 31, "S", "id31") +
                         Missing("GEN_U_CODIGO") + kPagDigitais + kParametros + kC);
}

TEST_F(DicionarioTest, SequencesBeyond32BitsAreReadInFull) {
  AddDictionaryEntry(*db, 2, "CLIENTES", 1, Txt("cli-1"));
  AddDictionaryEntry(*db, 2, "PRODUTOS", 2, Txt("prod-2"));
  // 5000000000 does not fit in 32 bits, and -3 is negative. Both must be written as read.
  erpdb::RestartSequence(*db, "GEN_CLIENTES_CODIGO", 5000000000);
  erpdb::RestartSequence(*db, "GEN_PRODUTOS_CODIGO", -3);
  EXPECT_EQ(Saved(),
            kHeader + kDual + kIntegracoes + "\r\n\r\n" + Item("CLIENTES", 1, "S", "cli-1") +
                Restart("GEN_CLIENTES_CODIGO", 5000000000) + Item("PRODUTOS", 2, "S", "prod-2") +
                Restart("GEN_PRODUTOS_CODIGO", -3) + kPagDigitais + kParametros + kC);
}

TEST_F(DicionarioTest, NoLeavesEverythingAlone) {
  AddDictionaryEntry(*db, 2, "CLIENTES", 1, Txt("cli-1"));
  ui.answers = {btNo};
  EXPECT_EQ(GerarScriptDicionario(*db, ui, TScriptOutput{}),
            "\U0001F534 Script do dicionário de códigos");
  ASSERT_EQ(ui.asked.size(), 1u);
  EXPECT_EQ(ui.asked[0].title, "Script do dicionário de códigos");
  EXPECT_EQ(ui.asked[0].message,
            "Utilize essa função APENAS se o cliente deseja manter os códigos iguais da carga "
            "inicial nas demais filiais.\r\n\r\nDeseja continuar com a operação?");
  EXPECT_EQ(ui.asked[0].type, tmConfirmation);
  EXPECT_EQ(ui.asked[0].buttons, (TDialogButtons{btYes, btNo}));
  // Declining shows no save dialog and sets no status.
  EXPECT_EQ(ui.saveChoices, 0);
  EXPECT_TRUE(ui.statuses.empty());
}

TEST_F(DicionarioTest, EmptyDictionaryIsReportedAndNothingIsSaved) {
  // Only entries the query leaves out.
  AddDictionaryEntry(*db, 2, "CIDADES", 5565, Txt("cid-5565"));
  AddDictionaryEntry(*db, 1, "CLIENTES", 1, Txt("outra"));
  // Even with a folder output, an empty dictionary writes nothing and ends red.
  EXPECT_EQ(GerarScriptDicionario(*db, ui, TScriptOutput{dir.Path().string()}),
            "\U0001F534 Script do dicionário de códigos [Dicionário em branco]");
  ASSERT_EQ(ui.asked.size(), 2u);
  EXPECT_EQ(ui.asked[1].title, "Geração de script");
  EXPECT_EQ(ui.asked[1].message,
            "A carga inicial ainda não foi executada nesse banco, pois o dicionário está em "
            "branco.");
  EXPECT_EQ(ui.asked[1].type, tmError);
  EXPECT_EQ(ui.asked[1].buttons, (TDialogButtons{btOk}));
  EXPECT_EQ(OtherFiles(), 0);
}

TEST_F(DicionarioTest, CancelledSaveIsStillGreen) {
  AddDictionaryEntry(*db, 2, "CLIENTES", 1, Txt("cli-1"));
  // The save choice is asked once and comes back without a file. The run still ends green.
  EXPECT_EQ(GerarScriptDicionario(*db, ui, TScriptOutput{}),
            "\U0001F7E2 Script do dicionário de códigos");
  EXPECT_EQ(ui.saveChoices, 1);
  EXPECT_EQ(ui.asked.size(), 1u);
  EXPECT_EQ(OtherFiles(), 0);
}

TEST(SequenciaDaTabelaTest, SpecialNamesAreExactAndOthersAreBuilt) {
  // Special names map to exact sequence names, some cut to 31 characters as in
  // GEN_CLIENTESCLASSIFICACAO_CODIG. Other names become GEN_<NAME>_CODIGO in upper case.
  const std::pair<std::string, std::string> cases[] = {
      {"ADMINISTRADORAS", "GEN_ADMINSTRADORAS_CODIGO"},
      {"CLIENTESCLASSIFICACAO", "GEN_CLIENTESCLASSIFICACAO_CODIG"},
      {"CONTASAPAGARCLASSIFICACAO", "GEN_CONTASAPAGARCLASSIFICACAO"},
      {"PRODUTOSCLASSIFICACAO", "GEN_PRODUTOSCLASSIFICACAO_CODIG"},
      {"PROFISSIONAIS", "GEN_PROFISSIONAIS_PRFCODIGO"},
      {"ALTERACAOESTOQUEITENSTEMP", "GEN_ALTERACAOESTOQUEITENSTEMP_C"},
      {"ALTERACAOESTOQUEITENS", "GEN_ALTERACAOESTOQUEITENS_CODIG"},
      {"PAGDIGITAIS", "GEN_PAGAMENTOS_CODIGO"},
      {"CLIENTES", "GEN_CLIENTES_CODIGO"},
      {"profissionais", "GEN_PROFISSIONAIS_CODIGO"},  // special names are case-sensitive
      {"pagdigitais", "GEN_PAGDIGITAIS_CODIGO"},
  };
  for (const auto& [tabela, sequencia] : cases) EXPECT_EQ(SequenciaDaTabela(tabela), sequencia);
}

}  // namespace
}  // namespace lunavia::matriz
