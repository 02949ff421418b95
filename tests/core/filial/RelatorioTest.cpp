#include "ScriptedInteraction.h"
#include "TempDir.h"
#include "filial/Relatorio.h"

#include <gtest/gtest.h>

namespace lunavia::filial::test {
namespace {

const std::string kIgual(80, '=');
const std::string kTraco(80, '-');

// The report's bytes: sections in the fixed order, centred titles, ten-digit codes,
// Windows-1252 text and CR LF after every line, the last included.
TEST(Relatorio, ExactBytes) {
  TAcertoBancos estado;
  estado.FPKsCidadeRel.Add(40, "*SÃO PAULO");
  estado.FPKsClienteRel.Add(981, "*JOSE SILVA");
  estado.FPKsClienteRel.Add(982, "*MARIA SOUZA");
  estado.FPKsFornecedorRel.Add(7, "*DISTRIBUIDORA");

  lunavia::test::TempDir dir;
  lunavia::test::ScriptedInteraction ui;
  ui.saveFiles = {dir.File("relatorio.txt")};

  EXPECT_EQ(GerarArquivoCadastros(estado, ui), "\U0001F7E2 Geração de arquivo de cadastros");
  ASSERT_EQ(ui.asked.size(), 1u);
  EXPECT_EQ(ui.asked[0].title, "Geração de arquivo");
  EXPECT_EQ(ui.asked[0].message, "Deseja gerar o arquivo com os cadastros inclusos pelo Lunavia?");
  EXPECT_EQ(ui.asked[0].type, tmConfirmation);
  EXPECT_EQ(ui.saveChoices, 1);

  const std::string esperado =
      kIgual + "\r\n" + std::string(30, ' ') + "CLIENTES CADASTRADOS\r\n" + kIgual + "\r\n" +
      "Codigo     Nome\r\n" + kTraco + "\r\n" +
      "0000000981 *JOSE SILVA\r\n"
      "0000000982 *MARIA SOUZA\r\n"
      "\r\n" +
      kIgual + "\r\n" + std::string(30, ' ') + "CIDADES CADASTRADOS\r\n" + kIgual + "\r\n" +
      "Codigo     Cidade\r\n" + kTraco + "\r\n" +
      "0000000040 *S\xC3O PAULO\r\n"
      "\r\n" +
      kIgual + "\r\n" + std::string(28, ' ') + "FORNECEDORES CADASTRADOS\r\n" + kIgual + "\r\n" +
      "Codigo     Razao\r\n" + kTraco + "\r\n" + "0000000007 *DISTRIBUIDORA\r\n";
  EXPECT_EQ(lunavia::test::ReadBytes(dir.File("relatorio.txt")), esperado);

  // One status text per table, inserted or not.
  ASSERT_EQ(ui.statuses.size(), 13u);
  EXPECT_EQ(ui.statuses.front(), "Carregando dados de CLIENTES");
  EXPECT_EQ(ui.statuses.back(), "Carregando dados de FARCLASSES");
}

// Only products: the file starts with the rule of the PRODUTOS section; a given file is
// written without asking.
TEST(Relatorio, OnlyProductsToGivenFile) {
  TAcertoBancos estado;
  estado.FPKsProdutoRel.Add(5, "*GAZE");
  lunavia::test::TempDir dir;
  lunavia::test::ScriptedInteraction ui;

  GerarArquivoCadastros(estado, ui, dir.File("cadastros-incluidos.txt"));
  EXPECT_EQ(ui.saveChoices, 0);
  EXPECT_EQ(lunavia::test::ReadBytes(dir.File("cadastros-incluidos.txt")),
            kIgual + "\r\n" + std::string(30, ' ') + "PRODUTOS CADASTRADOS\r\n" + kIgual +
                "\r\nCodigo     Descricao\r\n" + kTraco + "\r\n0000000005 *GAZE\r\n");
}

// Nothing inserted: the question is still asked, no save choice, green line. Declined: red.
TEST(Relatorio, NothingToReportAndDeclined) {
  TAcertoBancos estado;
  lunavia::test::ScriptedInteraction ui;
  EXPECT_EQ(GerarArquivoCadastros(estado, ui), "\U0001F7E2 Geração de arquivo de cadastros");
  EXPECT_EQ(ui.asked.size(), 1u);
  EXPECT_EQ(ui.saveChoices, 0);

  estado.FPKsRotaRel.Add(1, "*ROTA");
  ui.answers = {btNo};
  EXPECT_EQ(GerarArquivoCadastros(estado, ui), "\U0001F534 Geração de arquivo de cadastros");
  EXPECT_EQ(ui.saveChoices, 0);
}

// References kept with their old value alone make a report: their section, in Windows-1252,
// a row without an old code of its own (a settlement) with blanks in its place, a table name
// that fills its column still followed by one blank.
TEST(Relatorio, UnresolvedReferencesOnly) {
  TAcertoBancos estado;
  estado.FReferenciasNaoResolvidas.push_back({"CONTASAPAGAR", 6, 31, "CODFORNECEDOR", "8"});
  estado.FReferenciasNaoResolvidas.push_back(
      {"CRDUPLICATASBAIXADO", std::nullopt, 2147483647, "CODUSUARIO", "12"});
  estado.FReferenciasNaoResolvidas.push_back(
      {"TABELA_DE_VINTE_CHAR", 1, 2, "COLUNA_DE_VINTE_CHAR", "0"});
  lunavia::test::TempDir dir;
  lunavia::test::ScriptedInteraction ui;

  GerarArquivoCadastros(estado, ui, dir.File("cadastros-incluidos.txt"));
  EXPECT_EQ(lunavia::test::ReadBytes(dir.File("cadastros-incluidos.txt")),
            kIgual + "\r\n" + std::string(27, ' ') + "REFER\xCANCIAS N\xC3O RESOLVIDAS\r\n" +
                kIgual + "\r\n" +
                "Registros gravados no banco NOVO com o c\xF3"
                "digo antigo: confira e corrija "
                "cada um.\r\n"
                "Tabela               Codigo     Codigo novo Coluna               Valor\r\n" +
                kTraco + "\r\n" +
                "CONTASAPAGAR         0000000006 0000000031  CODFORNECEDOR        8\r\n"
                "CRDUPLICATASBAIXADO             2147483647  CODUSUARIO           12\r\n"
                "TABELA_DE_VINTE_CHAR 0000000001 0000000002  COLUNA_DE_VINTE_CHAR 0\r\n");
}

// A cancelled save choice writes nothing and still ends green.
TEST(Relatorio, CancelledChoice) {
  TAcertoBancos estado;
  estado.FPKsRotaRel.Add(1, "*ROTA");
  lunavia::test::ScriptedInteraction ui;
  EXPECT_EQ(GerarArquivoCadastros(estado, ui), "\U0001F7E2 Geração de arquivo de cadastros");
  EXPECT_EQ(ui.saveChoices, 1);
}

// One section: the table name upper-cased, (80 - 17) / 2 = 31 blanks before its title; an
// empty map adds nothing but its status text.
TEST(Relatorio, SectionLayout) {
  TMapaInclusao mapa;
  mapa.Add(2147483647, "*MAX");
  lunavia::test::ScriptedInteraction ui;
  std::vector<std::string> linhas;
  AdicionarCadastrosRelatorio(linhas, mapa, "rotas", "NOME", ui);
  AdicionarCadastrosRelatorio(linhas, TMapaInclusao{}, "GRUPOS", "NOME", ui);
  EXPECT_EQ(linhas,
            (std::vector<std::string>{kIgual, std::string(31, ' ') + "ROTAS CADASTRADOS", kIgual,
                                      "Codigo     Nome", kTraco, "2147483647 *MAX"}));
  EXPECT_EQ(ui.statuses,
            (std::vector<std::string>{"Carregando dados de ROTAS", "Carregando dados de GRUPOS"}));
  EXPECT_EQ(ui.gaugeMax, 1);
  EXPECT_EQ(ui.gaugeStep, 1);
}

}  // namespace
}  // namespace lunavia::filial::test
