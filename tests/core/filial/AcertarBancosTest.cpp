#include "FirebirdConnection.h"
#include "MergePair.h"
#include "MergeRun.h"
#include "database/DatabaseError.h"
#include "erpdb/demo/DemoGenerator.h"
#include "filial/AcertarBancos.h"
#include "filial/Financeiro.h"
#include "filial/Relatorio.h"
#include "run/RunControl.h"

#include <algorithm>
#include <map>

namespace lunavia::filial::test {
namespace {

const std::string kVerde = "\U0001F7E2 ";
const std::string kVermelho = "\U0001F534 ";

using AcertarBancosTest = MergePairTest;

/// Records the databases the analysis was asked about and answers from a fixed verdict.
struct Analises {
  bool velhoInconsistente = false;
  bool novoInconsistente = false;
  std::vector<std::string> titulos;

  TAnalisarBanco Funcao(TConnection& AVelho) {
    return [this, &AVelho](TConnection& c, const std::string& titulo) {
      titulos.push_back(titulo);
      return &c == &AVelho ? velhoInconsistente : novoInconsistente;
    };
  }
};

std::vector<std::string> Titulos(const lunavia::test::ScriptedInteraction& ui) {
  std::vector<std::string> titulos;
  for (const auto& q : ui.asked) titulos.push_back(q.title);
  return titulos;
}

// The whole merge on a small branch: every step asked in order, every line green, the report
// written to the given file.
TEST_F(AcertarBancosTest, WholeMergeInOrder) {
  erpdb::AddCidade(*velho, "CAMPINAS", "SP", I(3509502), {{"CODIGO", I(7)}});
  erpdb::AddUsuario(*velho, "VENDEDOR", Txt("121.121.121-12"), std::string("015010999"),
                    {{"CODIGO", I(2)}, {"CODCIDADE", I(7)}});
  // Route 5 and agreement 9 are missing from the old database, while the new one has records
  // of those codes; there the agreement column refuses NULL.
  erpdb::AddCliente(*velho, "JOSE SILVA", Txt("123.456.789-00"),
                    {{"CODIGO", I(12)},
                     {"CODCIDADE", I(7)},
                     {"CODUSUARIO", I(2)},
                     {"CODROTA", I(5)},
                     {"CODCONVENIO", I(9)}});
  erpdb::AddProduto(*velho, "GAZE", Txt("789"), {{"CODIGO", I(3)}});
  erpdb::AddRota(*novo, "OUTRA ROTA", {{"CODIGO", I(5)}});
  erpdb::AddConvenio(*novo, "OUTRO CONVENIO", Txt("99.999.999/0001-99"), {{"CODIGO", I(9)}});
  novo->Execute("alter table CLIENTES drop CODCONVENIO");
  novo->Execute("alter table CLIENTES add CODCONVENIO integer default 0 not null");
  erpdb::RestartSequence(*novo, "GEN_CLIENTES_CODIGO", 980);
  erpdb::RestartSequence(*novo, "GEN_USUARIOS_CODIGO", 60);
  erpdb::RestartSequence(*novo, "GEN_CIDADES_CODIGO", 39);
  erpdb::RestartSequence(*novo, "GEN_PRODUTOS_CODIGO", 10);

  velho.reset();
  novo.reset();

  Analises analises;
  MergeRun run;
  TOpcoesAcerto opcoes = OpcoesPasta(dir.Path().string());
  opcoes.analisar = [&analises](TConnection&, const std::string& titulo) {
    analises.titulos.push_back(titulo);
    return false;
  };
  run.steps.setOpcoes(opcoes);
  run.steps.Estado().FPKsCliente[99] = 99;  // left over from an earlier run: emptied first

  ASSERT_EQ(run.Run(dir.File("NOVO.FDB"), dir.File("VELHO.FDB")), run::roConcluido);
  EXPECT_EQ(run.Linhas(),
            (std::vector<std::string>{
                kVerde + "Importação de usuários", kVerde + "Importação de clientes",
                kVerde + "Importação do financeiro em aberto", kVerde + "Importação de produtos",
                kVerde + "Importação de SNGPC", kVerde + "Importação dos parâmetros",
                kVerde + "Limitar usuários no banco de consulta",
                kVerde + "Geração de arquivo de cadastros"}));
  EXPECT_EQ(analises.titulos, (std::vector<std::string>{"Análise do banco de ORIGEM (VELHO)",
                                                        "Análise do banco de DESTINO (NOVO)"}));
  EXPECT_EQ(Titulos(run.ui.script),
            (std::vector<std::string>{
                "Acertar bancos das filiais", "Backup do banco de dados", "Usuários do sistema",
                "Clientes do sistema", "Contas a pagar e a receber abertos", "Produtos do sistema",
                "Importação de dados de produtos", "SNGPC do sistema", "Parâmetros do sistema",
                "Limitar usuários", "Geração de arquivo", "Bancos acertados"}));
  const auto& backup = run.ui.script.asked[1];
  EXPECT_EQ(backup.message,
            "Antes de prosseguir, faça um backup do banco NOVO.\r\nSe der algum problema durante "
            "a sincronização, o estrago será IRREVERSÍVEL.\r\n\r\nTem certeza que deseja "
            "continuar?");
  EXPECT_EQ(backup.type, tmWarning);
  novo = erpdb::OpenErpDatabase(dir.File("NOVO.FDB"));
  const TAcertoBancos& estado = run.steps.Estado();

  const Row cliente = One(
      *novo,
      "select NOME, CODCIDADE, CODUSUARIO, CODROTA, CODCONVENIO from CLIENTES where CODIGO = 981");
  EXPECT_EQ(S(cliente[0]), "*JOSE SILVA");
  EXPECT_EQ(N(cliente[1]), 40);
  EXPECT_EQ(N(cliente[2]), 61);
  EXPECT_TRUE(IsNull(cliente[3]));
  EXPECT_EQ(N(cliente[4]), 9);
  EXPECT_EQ(estado.FPKsCliente, (TMapaCodigos{{12, 981}}));
  EXPECT_EQ(S(One(*novo, "select DESCRICAO from PRODUTOS where CODIGO = 11")[0]), "*GAZE");

  const std::string igual(80, '=');
  const std::string traco(80, '-');
  EXPECT_EQ(lunavia::test::ReadBytes(dir.File(kArquivoCadastrosIncluidos)),
            igual + "\r\n" + std::string(30, ' ') + "CLIENTES CADASTRADOS\r\n" + igual +
                "\r\nCodigo     Nome\r\n" + traco + "\r\n0000000981 *JOSE SILVA\r\n\r\n" + igual +
                "\r\n" + std::string(30, ' ') + "USUARIOS CADASTRADOS\r\n" + igual +
                "\r\nCodigo     Nome\r\n" + traco + "\r\n0000000061 *VENDEDOR\r\n\r\n" + igual +
                "\r\n" + std::string(30, ' ') + "CIDADES CADASTRADOS\r\n" + igual +
                "\r\nCodigo     Cidade\r\n" + traco + "\r\n0000000040 *CAMPINAS\r\n\r\n" + igual +
                "\r\n" + std::string(30, ' ') + "PRODUTOS CADASTRADOS\r\n" + igual +
                "\r\nCodigo     Descricao\r\n" + traco + "\r\n0000000011 *GAZE\r\n\r\n" + igual +
                "\r\n" + std::string(27, ' ') + "REFER\xCANCIAS N\xC3O RESOLVIDAS\r\n" + igual +
                "\r\nRegistros gravados no banco NOVO com o c\xF3"
                "digo antigo: confira e corrija cada um.\r\n"
                "Tabela               Codigo     Codigo novo Coluna               Valor\r\n" +
                traco +
                "\r\nCLIENTES             0000000012 0000000981  CODCONVENIO          9\r\n");
}

struct VerificacaoCase {
  bool velhoInconsistente;
  bool novoInconsistente;
  std::vector<TDialogButton> respostas;
  bool continua;
  std::vector<std::string> textos;  ///< the questions asked, by their text's first words
  int analises;
};

void PrintTo(const VerificacaoCase& c, std::ostream* os) {
  *os << c.textos.size() << " perguntas";
}

class VerificarBancosTest : public MergePairTest,
                            public ::testing::WithParamInterface<VerificacaoCase> {};

// The three questions and the two analyses; a No stops at once.
TEST_P(VerificarBancosTest, Questions) {
  const VerificacaoCase& c = GetParam();
  Analises analises{c.velhoInconsistente, c.novoInconsistente, {}};
  ui.answers.assign(c.respostas.begin(), c.respostas.end());

  EXPECT_EQ(VerificarBancos(*velho, *novo, ui, analises.Funcao(*velho)), c.continua);
  std::vector<std::string> textos;
  for (const auto& q : ui.asked) {
    EXPECT_EQ(q.type, tmWarning);
    EXPECT_EQ(q.buttons, (TDialogButtons{btYes, btNo}));
    textos.push_back(q.message);
  }
  EXPECT_EQ(textos, c.textos);
  EXPECT_EQ(static_cast<int>(analises.titulos.size()), c.analises);
}

const std::string kBackup = kTextoBackup;
const std::string kVelho =
    "Existem clientes sem documento ou com documento repetido no banco de ORIGEM (VELHO).\r\nSe "
    "você continuar, clientes poderão ser duplicados no banco e será necessário um trabalho no "
    "banco após sincronização.\r\n\r\nTem certeza que deseja continuar?";
const std::string kNovo =
    "Existem clientes sem documento ou com documento repetido no banco de DESTINO (NOVO).\r\nSe "
    "você continuar, clientes poderão ser duplicados no banco e será necessário um trabalho no "
    "banco após sincronização.\r\n\r\nTem certeza que deseja continuar?";

INSTANTIATE_TEST_SUITE_P(
    Cases, VerificarBancosTest,
    ::testing::Values(VerificacaoCase{false, false, {btYes}, true, {kBackup}, 2},
                      VerificacaoCase{true, true, {btNo}, false, {kBackup}, 0},
                      VerificacaoCase{true, true, {btYes, btNo}, false, {kBackup, kVelho}, 1},
                      VerificacaoCase{false, true, {btYes, btNo}, false, {kBackup, kNovo}, 2},
                      VerificacaoCase{
                          true, true, {btYes, btYes, btYes}, true, {kBackup, kVelho, kNovo}, 2}));

// The checks said no: no step runs.
TEST_F(AcertarBancosTest, StoppedByTheChecks) {
  erpdb::AddUsuario(*velho, "VENDEDOR", Txt("1"), std::nullopt);
  velho.reset();
  novo.reset();
  MergeRun run;
  TOpcoesAcerto opcoes;
  opcoes.analisar = [](TConnection&, const std::string&) { return true; };
  run.steps.setOpcoes(opcoes);
  run.ui.script.answers = {btYes, btYes, btNo};
  EXPECT_EQ(run.Run(dir.File("NOVO.FDB"), dir.File("VELHO.FDB")), run::roCancelado);
  EXPECT_EQ(run.ui.script.asked.size(), 3u);
  novo = erpdb::OpenErpDatabase(dir.File("NOVO.FDB"));
  EXPECT_EQ(Count(*novo, "USUARIOS"), 0);
}

// A database error in the customer step ends the merge with its message, says that nothing
// was written, and the users the first step had written are gone; no later step runs.
TEST_F(AcertarBancosTest, DatabaseErrorEndsTheRunAndWritesNothing) {
  erpdb::AddUsuario(*velho, "VENDEDOR", Txt("1"), std::nullopt);
  erpdb::AddCliente(*velho, "JOSE SILVA", Txt("123.456.789-00"));
  // A fault the checks before the first write cannot see: the insert itself fails.
  novo->Execute("create exception E_FALHA_TESTE 'falha de teste'");
  novo->Execute(
      "create trigger TR_FALHA_TESTE for CLIENTES before insert as "
      "begin exception E_FALHA_TESTE; end");
  velho.reset();
  novo.reset();
  MergeRun run;
  TOpcoesAcerto opcoes;
  opcoes.analisar = [](TConnection&, const std::string&) { return false; };
  run.steps.setOpcoes(opcoes);

  try {
    run.Run(dir.File("NOVO.FDB"), dir.File("VELHO.FDB"));
    FAIL() << "esperava um erro";
  } catch (const DatabaseError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("E_FALHA_TESTE"), std::string::npos) << message;
    EXPECT_NE(message.find("nenhum dado foi gravado"), std::string::npos) << message;
  }
  EXPECT_EQ(Titulos(run.ui.script).back(), "Clientes do sistema");
  novo = erpdb::OpenErpDatabase(dir.File("NOVO.FDB"));
  EXPECT_EQ(Count(*novo, "USUARIOS"), 0);
}

// The run control drives the steps: every step declined gives eight red lines in the summary
// and leaves the new database as it was.
TEST_F(AcertarBancosTest, RunControlWithEveryStepDeclined) {
  erpdb::AddUsuario(*velho, "VENDEDOR", Txt("1"), std::string("015"));
  erpdb::AddCliente(*velho, "JOSE SILVA", Txt("123.456.789-00"));
  velho.reset();
  novo.reset();

  Analises analises;
  MergeRun run;
  TOpcoesAcerto opcoes;
  opcoes.analisar = [&analises](TConnection&, const std::string& t) {
    analises.titulos.push_back(t);
    return false;
  };
  run.steps.setOpcoes(opcoes);
  FrontEnd& ui = run.ui;
  // The mode's confirmation and the backup: Yes; the eight steps: No.
  ui.script.answers = {btYes, btYes, btNo, btNo, btNo, btNo, btNo, btNo, btNo, btNo};
  EXPECT_EQ(run.Run(dir.File("NOVO.FDB"), dir.File("VELHO.FDB")), run::roConcluido);

  ASSERT_FALSE(ui.script.asked.empty());
  const std::string resumo = ui.script.asked.back().message;
  EXPECT_EQ(ui.script.asked.back().title, "Bancos acertados");
  EXPECT_NE(resumo.find("\r\n\r\n" + kVermelho + "Importação de usuários\r\n" + kVermelho +
                        "Importação de clientes\r\n" + kVermelho +
                        "Importação do financeiro em aberto\r\n" + kVermelho +
                        "Importação de produtos\r\n" + kVermelho + "Importação de SNGPC\r\n" +
                        kVermelho + "Importação dos parâmetros\r\n" + kVermelho +
                        "Limitar usuários no banco de consulta\r\n" + kVermelho +
                        "Geração de arquivo de cadastros"),
            std::string::npos)
      << resumo;
  EXPECT_EQ(analises.titulos.size(), 2u);

  novo = erpdb::OpenErpDatabase(dir.File("NOVO.FDB"));
  EXPECT_EQ(Count(*novo, "USUARIOS"), 0);
  EXPECT_EQ(Count(*novo, "CLIENTES"), 0);
}

}  // namespace
}  // namespace lunavia::filial::test

namespace lunavia::filial::test {
namespace {

std::vector<Row> Linhas(TConnection& c, const std::string& sql) {
  const auto cursor = c.OpenCursor(sql);
  std::vector<Row> rows;
  Row row;
  while (cursor->Fetch(row)) rows.push_back(row);
  return rows;
}

/// Compares the reference columns of the rows the merge wrote with the old rows they came from.
class VerificadorReferencias {
public:
  VerificadorReferencias(TConnection& AVelho, TConnection& ANovo, TAcertoBancos& AEstado)
      : velho_(AVelho), novo_(ANovo), estado_(AEstado) {}

  /// Checks the row of ATable written with ACodigoNovo from one of the old rows AAntigos (more
  /// than one old record can map to the row they matched): each column of AColunas that names a
  /// registration (or, through AMapasProprios, another financial item) holds the new code of
  /// the record the old value named; a reference that had no new code is NULL, or keeps its
  /// value only when the report lists it.
  void Linha(const std::string& ATabela, const std::string& ACampoCodigo,
             const std::vector<std::int64_t>& AAntigos, std::int64_t ACodigoNovo,
             const std::vector<std::string>& AColunas,
             const std::map<std::string, const TMapaCodigos*>& AMapasProprios = {}) {
    std::vector<std::string> referencias;
    std::vector<const TMapaCodigos*> mapas;
    for (const std::string& coluna : AColunas) {
      if (const auto proprio = AMapasProprios.find(coluna); proprio != AMapasProprios.end()) {
        referencias.push_back(coluna);
        mapas.push_back(proprio->second);
      } else if (const auto tipo = TabelaChaveEstrangeira(coluna)) {
        referencias.push_back(coluna);
        mapas.push_back(&estado_.MapaCodigos(*tipo));
      }
    }
    if (referencias.empty()) return;
    std::string lista;
    for (const std::string& coluna : referencias) lista += (lista.empty() ? "" : ", ") + coluna;
    const auto ler = [&](TConnection& c, std::int64_t codigo) {
      const std::vector<Row> rows = Linhas(c, "select " + lista + " from " + ATabela + " where " +
                                                  ACampoCodigo + " = " + std::to_string(codigo));
      return rows.size() == 1 ? rows[0] : Row{};
    };
    const Row nova = ler(novo_, ACodigoNovo);
    ASSERT_EQ(nova.size(), referencias.size()) << ATabela << " " << ACodigoNovo;
    ++linhas;

    std::vector<std::string> diferencas;
    for (const std::int64_t antigo : AAntigos) {
      const Row velha = ler(velho_, antigo);
      ASSERT_EQ(velha.size(), referencias.size()) << ATabela << " " << antigo;
      diferencas.clear();
      int traduzidasDaLinha = 0;
      for (std::size_t i = 0; i < referencias.size(); ++i) {
        const std::string onde = ATabela + " " + std::to_string(antigo) + " -> " +
                                 std::to_string(ACodigoNovo) + ", " + referencias[i];
        if (IsNull(velha[i])) {
          if (!IsNull(nova[i])) diferencas.push_back(onde + ": deveria ser NULL");
          continue;
        }
        const std::int64_t valor = std::get<std::int64_t>(velha[i]);
        const auto traduzido = mapas[i]->find(static_cast<std::int32_t>(valor));
        if (traduzido != mapas[i]->end()) {
          ++traduzidasDaLinha;
          if (IsNull(nova[i]) || std::get<std::int64_t>(nova[i]) != traduzido->second)
            diferencas.push_back(onde + ": deveria ser " + std::to_string(traduzido->second));
        } else if (!IsNull(nova[i])) {
          const TReferenciaNaoResolvida listada{ATabela, antigo, ACodigoNovo, referencias[i],
                                                std::to_string(valor)};
          const auto& lista = estado_.FReferenciasNaoResolvidas;
          if (std::find(lista.begin(), lista.end(), listada) == lista.end())
            diferencas.push_back(onde + ": código antigo " + std::to_string(valor) +
                                 " sem estar no relatório");
        }
      }
      if (diferencas.empty()) {
        traduzidas += traduzidasDaLinha;
        return;
      }
    }
    for (const std::string& diferenca : diferencas) ADD_FAILURE() << diferenca;
  }

  int linhas = 0;
  int traduzidas = 0;

private:
  TConnection& velho_;
  TConnection& novo_;
  TAcertoBancos& estado_;
};

/// The old codes of each new code of a code map, the new codes in ascending order.
std::map<std::int64_t, std::vector<std::int64_t>> PorCodigoNovo(const TMapaCodigos& AMapa) {
  std::map<std::int64_t, std::vector<std::int64_t>> porNovo;
  for (const auto& [antigo, novo] : AMapa) porNovo[novo].push_back(antigo);
  return porNovo;
}

/// The columns of a select list written as "A, B, C".
std::vector<std::string> Colunas(const std::string& ALista) {
  std::vector<std::string> colunas;
  std::size_t inicio = 0;
  while (inicio < ALista.size()) {
    const std::size_t fim = std::min(ALista.find(", ", inicio), ALista.size());
    colunas.push_back(ALista.substr(inicio, fim - inicio));
    inicio = fim + 2;
  }
  return colunas;
}

// The demo pair merges with every step green, the analyses shown as text; afterwards every
// reference of every row the merge inserted names the record the old row named, through its
// new code, or is NULL (or listed in the report when its column refuses NULL).
TEST(DemoMerge, EveryStepGreen) {
  lunavia::test::TempDir dir;
  const auto summary = erpdb::demo::WriteDemoDatabases(dir.Path().string(), false);
  MergeRun run;
  run.steps.setOpcoes(OpcoesPasta(dir.Path().string()));

  ASSERT_EQ(run.Run(summary.files.novo, summary.files.velho), run::roConcluido);
  const std::vector<std::string> linhas = run.Linhas();
  ASSERT_EQ(linhas.size(), 8u);
  for (const std::string& linha : linhas) EXPECT_EQ(linha.rfind(kVerde, 0), 0u) << linha;
  EXPECT_FALSE(lunavia::test::ReadBytes(dir.File(kArquivoCadastrosIncluidos)).empty());
  EXPECT_EQ(run.ui.script.asked[2].title, "Análise do banco de ORIGEM (VELHO)");

  TAcertoBancos& estado = run.steps.Estado();
  const auto velho = erpdb::OpenErpDatabase(summary.files.velho);
  const auto novo = erpdb::OpenErpDatabase(summary.files.novo);
  VerificadorReferencias verificar(*velho, *novo, estado);
  for (int k = tiClientes; k <= tiFarSNGPCItens; ++k) {
    const auto tipo = static_cast<TTabelaImportacao>(k);
    const TConfigImportacao& config = ConfigImportacao(tipo);
    const TMapaInclusao* inclusao = estado.MapaInclusao(tipo);
    for (const auto& [novoCodigo, antigos] : PorCodigoNovo(estado.MapaCodigos(tipo))) {
      if (inclusao && !inclusao->Contains(static_cast<std::int32_t>(novoCodigo)))
        continue;  // matched: the merge did not write it
      verificar.Linha(config.tabela, config.campoCodigo, antigos, novoCodigo, config.colunas);
    }
  }
  const std::map<std::string, const TMapaCodigos*> proprios{
      {"CODBLOQUETOCOBRANCA", &estado.FPKsBloqueto}};
  for (const auto& [mapa, tipo] : {std::pair{&estado.FPKsDuplicata, tfDuplicatas},
                                   {&estado.FPKsContasAPagar, tfContasAPagar},
                                   {&estado.FPKsBloqueto, tfBloquetos}}) {
    const TConfigFinanceira& config = ConfigFinanceira(tipo);
    for (const auto& [novoCodigo, antigos] : PorCodigoNovo(*mapa))
      verificar.Linha(config.tabela, "CODIGO", antigos, novoCodigo, Colunas(config.campos),
                      proprios);
  }
  // The demo exercises the check: inserted rows with references that were translated.
  EXPECT_GT(verificar.linhas, 10);
  EXPECT_GT(verificar.traduzidas, 10);
}

}  // namespace
}  // namespace lunavia::filial::test
