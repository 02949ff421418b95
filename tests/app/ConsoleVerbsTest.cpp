// The console verbs end to end on real embedded Firebird databases: through the built program
// (exit codes and streams) and through the console run function with the program's own
// back ends and steps.
#include "BackEndFactory.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "console/ConsoleRun.h"
#include "erpdb/Builders.h"
#include "erpdb/ErpDatabase.h"
#include "erpdb/SyncArtefacts.h"
#include "modos/LunaviaSteps.h"
#include "run/RunLog.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace lunavia::test {
namespace {

const Value kNull{};

/// Runs the console front end in this process with the program's back ends and steps.
Outcome RunHere(const std::vector<std::string>& AArgs, const std::string& AInput = {}) {
  app::TBackEndFactory factory;
  run::TLunaviaSteps steps;
  std::istringstream in(AInput);
  std::ostringstream out, err;
  Outcome outcome;
  outcome.status = run::RunConsole(AArgs, factory, steps, in, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

std::int64_t CountOf(TConnection& c, const std::string& fromWhere) {
  const auto cursor = c.OpenCursor("SELECT COUNT(*) FROM " + fromWhere);
  Row row;
  cursor->Fetch(row);
  return std::get<std::int64_t>(row.at(0));
}

class ConsoleVerbsTest : public ::testing::Test {
protected:
  /// A new ERP database `AName` in the folder, filled by `AFill` and closed again.
  std::string Database(const std::string& AName,
                       const std::function<void(TConnection&)>& AFill = {}) {
    const std::string path = dir.File(AName);
    erpdb::CreateErpDatabase(path);
    if (AFill) {
      auto db = erpdb::OpenErpDatabase(path);
      AFill(*db);
    }
    return path;
  }

  /// Two customers without a document (NULL, the empty CPF mask) and a pair with the same
  /// document and name; codes 1 to 4 in that order.
  static void Inconsistent(TConnection& c) {
    erpdb::AddCliente(c, "BRUNO", kNull);
    erpdb::AddCliente(c, "ANA", Value(std::string(".   .   -")));
    erpdb::AddCliente(c, "CARLA", Value(std::string("111.111.111-11")));
    erpdb::AddCliente(c, "CARLA", Value(std::string("111.111.111-11")));
  }

  TempDir dir;
};

TEST_F(ConsoleVerbsTest, TheProgramPrintsTheAnalysisAndTheListingAsked) {
  const std::string banco = Database("ANALISE.FDB", Inconsistent);
  const Outcome run = RunProgram(dir, {"analisar", "--banco", banco, "--listar-sem-cpf"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "\n"
            "Análise de banco\n"
            "  Clientes sem CPF:                 2\n"
            "  Clientes com CPF repetido:        2\n"
            "  Banco com carga inicial efetuada: Não\n"
            "  Resultado:                        Banco com inconsistências: clientes sem CPF ou "
            "com CPF repetido\n"
            "\n"
            "2 clientes sem CPF\n"
            "NOME   CODIGO\n"
            "-----  ------\n"
            "ANA    2\n"
            "BRUNO  1\n");
}

TEST_F(ConsoleVerbsTest, TheProgramsExitCodes) {
  const std::string banco = Database("VAZIO.FDB");
  std::ofstream(dir.File("LIXO.FDB")) << "não é um banco";

  const Outcome help = RunProgram(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Uso: lunavia [verbo] [opções]\n", 0), 0u);
  EXPECT_TRUE(Contains(help.out, "--listar-repetidos"));

  const Outcome usage = RunProgram(dir, {"analisar", "--banco", banco, "--saida", "x"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err,
            "lunavia: Opção desconhecida para \"analisar\": --saida\n"
            "Use \"lunavia --help\" para ver as opções.\n");

  const Outcome missing = RunProgram(dir, {"analisar", "--banco", dir.File("NADA.FDB")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(Contains(missing.err, "[ERRO] Banco de dados não localizado\n"));

  const Outcome broken = RunProgram(dir, {"analisar", "--banco", dir.File("LIXO.FDB")});
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.err.rfind("\nErro: ", 0), 0u) << broken.err;
  EXPECT_EQ(broken.out, "");

  const Outcome clean = RunProgram(dir, {"analisar", "--banco", banco, "--sem-carga-inicial"});
  EXPECT_EQ(clean.status, 0);
  EXPECT_TRUE(Contains(clean.out,
                       "  Banco com carga inicial efetuada: -\n"
                       "  Resultado:                        Banco sem inconsistências\n"))
      << clean.out;
}

TEST_F(ConsoleVerbsTest, PrepararRunsOnlyWhenTheLoadIsDone) {
  const std::string carregado = Database("CARREGADO.FDB", [](TConnection& c) {
    erpdb::AddDictionaryEntry(c, 2, "CLIENTES", 1, std::string("id-1"));
    erpdb::AddDictionaryEntry(c, 1, "CLIENTES", 1, std::string("outra"));
  });
  const Outcome prepared = RunHere({"analisar", "--banco", carregado, "--preparar"});
  EXPECT_EQ(prepared.status, 0) << prepared.err;
  EXPECT_TRUE(Contains(prepared.out, "  Banco com carga inicial efetuada: Sim\n"));
  EXPECT_TRUE(Contains(prepared.out,
                       "\nPreparando o banco para nova carga inicial...\n"
                       "Banco preparado para nova carga inicial.\n"
                       "  Banco com carga inicial efetuada: Não\n"));
  {
    auto db = erpdb::OpenErpDatabase(carregado);
    EXPECT_EQ(CountOf(*db, "INTEGRACOESITENS WHERE CODINTEGRACAO = 2"), 0);
    EXPECT_EQ(CountOf(*db, "INTEGRACOESITENS WHERE CODINTEGRACAO = 1"), 1);
  }

  // Once prepared there is nothing left to prepare.
  const Outcome again = RunHere({"analisar", "--banco", carregado, "--preparar"});
  EXPECT_EQ(again.status, 0);
  EXPECT_TRUE(Contains(again.out, "  Banco com carga inicial efetuada: Não\n"));
  EXPECT_TRUE(
      Contains(again.out, "\nA carga inicial não foi efetuada neste banco: nada a preparar.\n"));

  const std::string outro = Database("OUTRO.FDB", [](TConnection& c) {
    erpdb::AddDictionaryEntry(c, 2, "CLIENTES", 1, std::string("id-1"));
  });
  const Outcome unchecked =
      RunHere({"analisar", "--banco", outro, "--preparar", "--sem-carga-inicial"});
  EXPECT_EQ(unchecked.status, 0);
  EXPECT_TRUE(Contains(unchecked.out, "nada a preparar"));
  auto db = erpdb::OpenErpDatabase(outro);
  EXPECT_EQ(CountOf(*db, "INTEGRACOESITENS WHERE CODINTEGRACAO = 2"), 1);
}

TEST_F(ConsoleVerbsTest, FilialWritesTheReportIntoTheFolderAndEndsWithTheSummary) {
  const std::string velho = Database("VELHO.FDB", [](TConnection& c) {
    erpdb::AddCliente(c, "JOSE SILVA", Value(std::string("111.111.111-11")));
  });
  const std::string novo = Database("NOVO.FDB");
  std::filesystem::create_directory(dir.Path() / "saida");
  const std::string saida = dir.File("saida");

  const Outcome run = RunProgram(
      dir, {"filial", "--banco-novo", novo, "--banco-velho", velho, "--saida", saida, "--sim"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Both analyses come before the merge.
  EXPECT_TRUE(Contains(run.out, "\nAnálise do banco de ORIGEM (VELHO)\n"));
  EXPECT_TRUE(Contains(run.out, "\nAnálise do banco de DESTINO (NOVO)\n"));

  const std::string summary = "[INFORMAÇÃO] Bancos acertados\nTempo decorrido: ";
  const auto at = run.out.rfind(summary);
  ASSERT_NE(at, std::string::npos) << run.out;
  const std::string tail = run.out.substr(at + summary.size() + 8);
  EXPECT_EQ(tail,
            "\n\n"
            "\U0001F7E2 Importação de usuários\n"
            "\U0001F7E2 Importação de clientes\n"
            "\U0001F7E2 Importação do financeiro em aberto\n"
            "\U0001F7E2 Importação de produtos\n"
            "\U0001F7E2 Importação de SNGPC\n"
            "\U0001F7E2 Importação dos parâmetros\n"
            "\U0001F7E2 Limitar usuários no banco de consulta\n"
            "\U0001F7E2 Geração de arquivo de cadastros\n"
            "\n"
            "Registros por passo (encontrados no banco NOVO / incluídos):\n"
            "Importação de usuários: 0 / 0\n"
            "Importação de clientes: 0 / 1\n"
            "Importação do financeiro em aberto: 0 / 0\n"
            "Importação de produtos: 0 / 0\n"
            "Importação de SNGPC: 0 / 0\n"
            "Importação dos parâmetros: 0 / 0\n"
            "\n"
            "Registro da execução: " +
                run::CaminhoLogExecucao().string() + "\n");

  const std::string rule = std::string(80, '=');
  EXPECT_EQ(ReadBytes(dir.File("saida/cadastros-incluidos.txt")),
            rule + "\r\n" + std::string(30, ' ') + "CLIENTES CADASTRADOS\r\n" + rule +
                "\r\nCodigo     Nome\r\n" + std::string(80, '-') +
                "\r\n0000000001 *JOSE SILVA\r\n");
}

// A product NOVO holds by barcode gets its prices and stock (updated); an inactive one NOVO
// does not hold is left out (skipped). Both figures appear in the summary only when not zero.
TEST_F(ConsoleVerbsTest, FilialCountsUpdatedAndSkippedProducts) {
  const std::string velho = Database("VELHO.FDB", [](TConnection& c) {
    erpdb::AddProduto(c, "DIPIRONA", Value(std::string("7890000000001")),
                      {{"PRECOCUSTO", Value(std::string("3.5000"))}});
    erpdb::AddProduto(c, "POMADA", Value(std::string("7890000000003")),
                      {{"INATIVO", Value(std::string("S"))}});
  });
  const std::string novo = Database("NOVO.FDB", [](TConnection& c) {
    erpdb::AddProduto(c, "DIPIRONA 500", Value(std::string("7890000000001")));
  });
  std::filesystem::create_directory(dir.Path() / "saida");

  const Outcome run = RunProgram(dir, {"filial", "--banco-novo", novo, "--banco-velho", velho,
                                       "--saida", dir.File("saida"), "--sim"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out,
                       "Registros por passo (encontrados no banco NOVO / incluídos):\n"
                       "Importação de usuários: 0 / 0\n"
                       "Importação de clientes: 0 / 0\n"
                       "Importação do financeiro em aberto: 0 / 0\n"
                       "Importação de produtos: 1 / 0, atualizados 1, ignorados 1\n"
                       "Importação de SNGPC: 0 / 0\n"
                       "Importação dos parâmetros: 0 / 0\n"))
      << run.out;
  auto db = erpdb::OpenErpDatabase(novo);
  EXPECT_EQ(CountOf(*db, "PRODUTOS"), 1);
  EXPECT_EQ(CountOf(*db, "PRODUTOS WHERE PRECOCUSTO = 3.5"), 1);
}

TEST_F(ConsoleVerbsTest, FilialAnswersNoAtTheBackupWarningAndStopsSilently) {
  const std::string velho = Database("VELHO.FDB");
  const std::string novo = Database("NOVO.FDB");
  // Yes to the mode's confirmation, No to the backup warning.
  const Outcome run = RunHere(
      {"filial", "--banco-novo", novo, "--banco-velho", velho, "--saida", dir.Path().string()},
      "s\nn\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(Contains(run.out, "[AVISO] Backup do banco de dados\n"));
  EXPECT_TRUE(Contains(run.out, "\nOperação cancelada.\n"));
  EXPECT_FALSE(Contains(run.out, "Bancos acertados"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("cadastros-incluidos.txt")));
}

/// The rows of each query on the database at APath, one line per row, values ended by '|'.
std::string QueryText(const std::string& APath, std::initializer_list<const char*> AQueries) {
  auto db = erpdb::OpenErpDatabase(APath);
  std::string text;
  for (const char* sql : AQueries) {
    const auto cursor = db->OpenCursor(sql);
    Row row;
    while (cursor->Fetch(row)) {
      for (const Value& value : row) {
        if (const auto* t = std::get_if<std::string>(&value))
          text += *t;
        else if (const auto* n = std::get_if<std::int64_t>(&value))
          text += std::to_string(*n);
        else
          text += "NULL";
        text += '|';
      }
      text += '\n';
    }
  }
  return text;
}

/// Everything the merge could change in a small pair, as text: the customers and users of the
/// database (with the users' rights), the recorded merges and whether ACESSOS_OLD exists.
std::string Contents(const std::string& APath) {
  return QueryText(
      APath, {"select CODIGO, NOME, CNPJ_CPF from CLIENTES order by CODIGO",
              "select CODIGO, NOME, ACESSOS from USUARIOS order by CODIGO",
              "select count(*) from RDB$RELATION_FIELDS where RDB$FIELD_NAME = 'ACESSOS_OLD'",
              "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'LUNAVIA_ACERTOS'"});
}

void SmallBranch(TConnection& c) {
  erpdb::AddUsuario(c, "VENDEDOR", Value(std::string("121.121.121-12")), std::string("015010999"));
  erpdb::AddCliente(c, "JOSE SILVA", Value(std::string("111.111.111-11")));
  erpdb::AddCliente(c, "SEM DOCUMENTO", kNull);
}

// The same file as NOVO and VELHO is refused before anything is written, however the second
// path reaches it.
TEST_F(ConsoleVerbsTest, FilialRefusesTheSameDatabaseUnderAnotherPath) {
  const std::string novo = Database("NOVO.FDB", SmallBranch);
  std::filesystem::create_directory(dir.Path() / "sub");
  std::filesystem::create_symlink(novo, dir.Path() / "LINK.FDB");
  std::filesystem::create_hard_link(novo, dir.Path() / "DURO.FDB");
  const std::string before = Contents(novo);

  for (const std::string& velho :
       {novo, dir.File("LINK.FDB"), dir.File("DURO.FDB"), (dir.Path() / "." / "NOVO.FDB").string(),
        (dir.Path() / "sub" / ".." / "NOVO.FDB").string()}) {
    SCOPED_TRACE(velho);
    const Outcome run = RunHere({"filial", "--banco-novo", novo, "--banco-velho", velho, "--saida",
                                 dir.Path().string(), "--sim"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run.err, "Mesmo banco de dados")) << run.err;
    EXPECT_TRUE(Contains(run.err, "O banco NOVO e o banco VELHO são o mesmo banco de dados:"))
        << run.err;
    EXPECT_TRUE(Contains(run.err, "Nenhum dado foi gravado.")) << run.err;
    // Refused before the backup warning: no question was asked.
    EXPECT_FALSE(Contains(run.out, "Backup do banco de dados"));
    EXPECT_EQ(Contents(novo), before);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("cadastros-incluidos.txt")));
}

// Two different files that hold the same data are two databases: the check goes by the
// engine, not by the contents.
TEST_F(ConsoleVerbsTest, FilialTakesACopyOfTheFileAsAnotherDatabase) {
  const std::string novo = Database("NOVO.FDB");
  const std::string velho = Database("VELHO.FDB");
  const Outcome run = RunHere({"filial", "--banco-novo", novo, "--banco-velho", velho, "--saida",
                               dir.Path().string(), "--sim"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(Contains(run.err, "Mesmo banco de dados"));
}

// Every missing table, column and sequence is named under the database that lacks it, before
// anything is written.
TEST_F(ConsoleVerbsTest, FilialNamesEachMissingObjectWithItsDatabase) {
  const std::string novo = Database("NOVO.FDB", [](TConnection& c) {
    SmallBranch(c);
    c.Execute("alter table CLIENTES drop EIRELI");
    c.Execute("drop sequence GEN_LOTESVALIDADES_CODIGO");
  });
  const std::string velho = Database("VELHO.FDB", [](TConnection& c) {
    SmallBranch(c);
    c.Execute("drop table FARMEDICOS");
  });
  const std::string novoAntes = Contents(novo), velhoAntes = Contents(velho);

  const Outcome run = RunHere({"filial", "--banco-novo", novo, "--banco-velho", velho, "--saida",
                               dir.Path().string(), "--sim"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(Contains(run.err, "Objetos ausentes nos bancos")) << run.err;
  EXPECT_TRUE(Contains(run.err, "Faltam no banco NOVO (" + novo +
                                    "):\n  coluna CLIENTES.EIRELI\n"
                                    "  sequência GEN_LOTESVALIDADES_CODIGO\n\n"
                                    "Faltam no banco VELHO (" +
                                    velho + "):\n  tabela FARMEDICOS\n\nNenhum dado foi gravado."))
      << run.err;
  EXPECT_FALSE(Contains(run.out, "Backup do banco de dados"));
  EXPECT_EQ(Contents(novo), novoAntes);
  EXPECT_EQ(Contents(velho), velhoAntes);
}

// An audit database is said to be one plainly, in the analysis and as a merge's database.
TEST_F(ConsoleVerbsTest, AnAuditDatabaseIsNotTakenForAnErpDatabase) {
  const std::string auditoria = dir.File("AUDITORIA.FDB");
  erpdb::CreateAuditDatabase(auditoria);
  const std::string novo = Database("NOVO.FDB", SmallBranch);
  const std::string novoAntes = Contents(novo);

  const Outcome analise = RunHere({"analisar", "--banco", auditoria});
  EXPECT_EQ(analise.status, 2);
  EXPECT_TRUE(Contains(analise.err, "O arquivo do banco (" + auditoria +
                                        ") não parece ser um banco de dados do ERP: não tem as "
                                        "tabelas CLIENTES, PRODUTOS, USUARIOS, PARAMETROS."))
      << analise.err;
  EXPECT_FALSE(Contains(analise.err, "Table unknown"));

  const Outcome merge = RunHere({"filial", "--banco-novo", novo, "--banco-velho", auditoria,
                                 "--saida", dir.Path().string(), "--sim"});
  EXPECT_EQ(merge.status, 2);
  EXPECT_TRUE(Contains(merge.err, "O arquivo do banco VELHO (" + auditoria +
                                      ") não parece ser um banco de dados do ERP"))
      << merge.err;
  EXPECT_EQ(Contents(novo), novoAntes);
}

// The report's folder is tried by writing a file in it before the first write.
TEST_F(ConsoleVerbsTest, FilialRefusesAFolderThatTakesNoFile) {
  const std::string novo = Database("NOVO.FDB");
  const std::string velho = Database("VELHO.FDB", SmallBranch);
  const std::string novoAntes = Contents(novo), velhoAntes = Contents(velho);
  // A folder in which nobody, root included, can create a file.
  const Outcome run = RunHere(
      {"filial", "--banco-novo", novo, "--banco-velho", velho, "--saida", "/proc/self", "--sim"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(Contains(run.err,
                       "Não foi possível gravar um arquivo na pasta do relatório "
                       "\"/proc/self\""))
      << run.err;
  EXPECT_EQ(Contents(novo), novoAntes);
  EXPECT_EQ(Contents(velho), velhoAntes);

  // A writable folder keeps nothing of the trial.
  std::filesystem::create_directory(dir.Path() / "saida");
  const Outcome ok = RunHere({"filial", "--banco-novo", novo, "--banco-velho", velho, "--saida",
                              dir.File("saida"), "--sim"});
  EXPECT_EQ(ok.status, 0) << ok.err;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "saida"))
    files.push_back(entry.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"cadastros-incluidos.txt"});
}

// A completed merge is recorded in NOVO; a second one is refused before writing unless
// --repetir is given, and the refusal says when and from which VELHO.
TEST_F(ConsoleVerbsTest, FilialRefusesASecondMergeUnlessRepetir) {
  const std::string novo = Database("NOVO.FDB");
  const std::string velho = Database("VELHO.FDB", SmallBranch);
  const std::vector<std::string> args = {
      "filial",  "--banco-novo",      novo,   "--banco-velho", velho,
      "--saida", dir.Path().string(), "--sim"};

  // Stopped at the backup warning: nothing recorded, the next run is not refused.
  const Outcome declined = RunHere(
      {"filial", "--banco-novo", novo, "--banco-velho", velho, "--saida", dir.Path().string()},
      "s\nn\n");
  EXPECT_EQ(declined.status, 0);
  {
    auto db = erpdb::OpenErpDatabase(novo);
    // The record table may exist already (made before the questions); it holds no record.
    EXPECT_TRUE(CountOf(*db, "RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LUNAVIA_ACERTOS'") == 0 ||
                CountOf(*db, "LUNAVIA_ACERTOS") == 0);
  }

  const Outcome first = RunHere(args);
  ASSERT_EQ(first.status, 0) << first.err;
  std::string recorded;
  {
    auto db = erpdb::OpenErpDatabase(novo);
    EXPECT_EQ(CountOf(*db, "LUNAVIA_ACERTOS"), 1);
    EXPECT_EQ(CountOf(*db, "CLIENTES"), 2);
    const auto cursor = db->OpenCursor("select BANCOVELHO from LUNAVIA_ACERTOS");
    Row row;
    ASSERT_TRUE(cursor->Fetch(row));
    recorded = std::get<std::string>(row.at(0));
  }
  EXPECT_EQ(recorded, velho);
  const std::string novoDepois = Contents(novo), velhoDepois = Contents(velho);

  const Outcome second = RunHere(args);
  EXPECT_EQ(second.status, 2);
  EXPECT_TRUE(Contains(second.err, "Acerto já realizado")) << second.err;
  EXPECT_TRUE(Contains(second.err, "O banco NOVO (" + novo + ") já recebeu um acerto em "))
      << second.err;
  EXPECT_TRUE(Contains(second.err, ", do banco VELHO \"" + velho + "\".")) << second.err;
  EXPECT_TRUE(Contains(second.err, "use a opção --repetir")) << second.err;
  EXPECT_FALSE(Contains(second.out, "Backup do banco de dados"));
  EXPECT_EQ(Contents(novo), novoDepois);
  EXPECT_EQ(Contents(velho), velhoDepois);

  std::vector<std::string> again = args;
  again.push_back("--repetir");
  const Outcome repeated = RunHere(again);
  EXPECT_EQ(repeated.status, 0) << repeated.err;
  auto db = erpdb::OpenErpDatabase(novo);
  EXPECT_EQ(CountOf(*db, "LUNAVIA_ACERTOS"), 2);
}

/// Everything "Preparar banco" may change in the database at APath, as text: the user
/// triggers with their source and state, the columns of the user tables, and the rows it
/// deletes or updates.
std::string PreparationState(const std::string& APath) {
  return QueryText(
      APath,
      {"select trim(RDB$TRIGGER_NAME), trim(RDB$RELATION_NAME), RDB$TRIGGER_SOURCE, "
       "coalesce(RDB$TRIGGER_INACTIVE, 0) from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = "
       "0 "
       "order by 1",
       "select trim(RDB$RELATION_NAME), trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where "
       "coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1, 2",
       "select count(*) from CF_DELETED",
       "select CODINTEGRACAO, count(*) from INTEGRACOESITENS group by 1 order by 1",
       "select count(*) from PARAMETROFILIAL where DTULTIMATRANSACAO is null"});
}

// "Preparar banco" killed at any moment leaves the database as it was or fully prepared, and
// valid: it runs in one transaction.
TEST_F(ConsoleVerbsTest, PrepararKilledAtAnyMomentLeavesTheDatabaseAsBeforeOrPrepared) {
  const std::string original = Database("ORIGINAL.FDB", [](TConnection& c) {
    erpdb::AddCliente(c, "ANA", Value(std::string("111.111.111-11")));
    erpdb::AddSyncArtefacts(c);
  });
  const std::string before = PreparationState(original);

  const std::string reference = dir.File("REFERENCIA.FDB");
  std::filesystem::copy_file(original, reference);
  const Outcome prepared = RunProgram(dir, {"analisar", "--banco", reference, "--preparar"});
  ASSERT_EQ(prepared.status, 0) << prepared.err;
  const std::string after = PreparationState(reference);
  ASSERT_NE(before, after);

  int asBefore = 0, asAfter = 0;
  for (const int delayMs : {100, 250, 400, 600, 900, 1300, 2000}) {
    SCOPED_TRACE(delayMs);
    const std::string work = dir.File("TRABALHO" + std::to_string(delayMs) + ".FDB");
    std::filesystem::copy_file(original, work);
    const std::string command = "exec " + Quoted(LUNAVIA_EXECUTABLE) + " analisar --banco " +
                                Quoted(work) + " --preparar </dev/null >/dev/null 2>&1";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    usleep(static_cast<useconds_t>(delayMs) * 1000);
    kill(child, SIGKILL);
    int raw = 0;
    waitpid(child, &raw, 0);

    const std::string state = PreparationState(work);
    EXPECT_TRUE(state == before || state == after);
    asBefore += state == before;
    asAfter += state == after;

    const std::string validation = dir.File("validacao.txt");
    const std::string gfix =
        "gfix -v -full -user SYSDBA " + Quoted(work) + " >" + Quoted(validation) + " 2>&1";
    EXPECT_EQ(std::system(gfix.c_str()), 0);
    EXPECT_EQ(ReadBytes(validation), "");
  }
  // Which outcome each delay gives depends on the machine; both are printed for the record.
  std::printf("mortos antes do fim: %d, depois do commit: %d\n", asBefore, asAfter);
}

}  // namespace
}  // namespace lunavia::test
