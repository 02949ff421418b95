/*
 * Turns the program's arguments into a TCommandLine. Help and version requests are handled first;
 * any other first argument must be a verb. The verb table gives the verb's run mode and the
 * options it requires, the options it accepts with a value, and its bare flags. ParseCommandLine
 * stores each option once in a map, checks the required ones, and then copies the values into the
 * run request and the console analysis options. Two lookup tables rename the MySQL and Firebird
 * options to connection-parameter names. HelpText builds the usage text, including the run-log
 * path.
 */
#include "console/CommandLine.h"

#include "run/RunLog.h"

#include <algorithm>
#include <map>

namespace lunavia::run {

namespace {

// Options in required and optional take a value; options in flags never do.
struct VerbInfo {
  TRunMode mode;
  std::vector<std::string> required;
  std::vector<std::string> optional;
  /// Options without a value.
  std::vector<std::string> flags;
};

// The table is built once, on first use, and then shared by every parse.
const std::map<std::string, VerbInfo>& Verbs() {
  static const std::map<std::string, VerbInfo> verbs = {
      {"analisar",
       {rmAnalisarBanco,
        {"--banco"},
        {},
        {"--sem-carga-inicial", "--listar-sem-cpf", "--listar-repetidos", "--preparar"}}},
      {"matriz",
       {rmGerarScripts,
        {"--banco", "--schema", "--saida"},
        {"--mysql-host", "--mysql-port", "--mysql-socket", "--mysql-user", "--mysql-password"},
        {}}},
      {"filial",
       {rmAcertarBancosFilial,
        {"--banco-novo", "--banco-velho", "--saida"},
        {},
        {"--repetir", "--simular"}}},
  };
  return verbs;
}

/// Connection parameter of each MySQL option.
const std::map<std::string, std::string>& MySQLOptions() {
  static const std::map<std::string, std::string> options = {
      {"--mysql-host", "Server"},    {"--mysql-port", "Port"},         {"--mysql-socket", "Socket"},
      {"--mysql-user", "User_Name"}, {"--mysql-password", "Password"},
  };
  return options;
}

/// Connection parameter of each Firebird credential option; every verb takes them.
const std::map<std::string, std::string>& FirebirdOptions() {
  static const std::map<std::string, std::string> options = {
      {"--usuario", "User_Name"},
      {"--senha", "Password"},
  };
  return options;
}

bool Contains(const std::vector<std::string>& AList, const std::string& AItem) {
  return std::find(AList.begin(), AList.end(), AItem) != AList.end();
}

bool IsPort(const std::string& AText) {
  // The length limit runs before std::stoi, so a long digit string cannot make stoi throw. "99999"
  // passes the digit check but fails the range check; "0" and "+80" are refused.
  if (AText.empty() || AText.size() > 5) return false;
  if (!std::all_of(AText.begin(), AText.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const int port = std::stoi(AText);
  return port >= 1 && port <= 65535;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& AArgs) {
  TCommandLine line;
  // With no arguments the default action, caJanela, is kept.
  if (AArgs.empty()) return line;

  // A help option anywhere wins over everything else. "foo --help" shows help even though "foo" is
  // no verb.
  for (const auto& arg : AArgs) {
    if (arg == "--help" || arg == "-h" || arg == "--ajuda") {
      line.action = TCommandLine::caAjuda;
      return line;
    }
  }
  // Version only counts as the sole argument. "analisar --versao" goes on to option parsing and
  // fails as an unknown option.
  if (AArgs.size() == 1 && (AArgs[0] == "--versao" || AArgs[0] == "--version")) {
    line.action = TCommandLine::caVersao;
    return line;
  }

  const auto verb = Verbs().find(AArgs[0]);
  if (verb == Verbs().end()) {
    // A first argument that starts with "-" means options were given before any verb, as in
    // "--banco x.fdb".
    if (AArgs[0].rfind("-", 0) == 0)
      throw TCommandLineError("Informe o que fazer antes das opções: analisar, matriz ou filial.");
    throw TCommandLineError("Verbo desconhecido: \"" + AArgs[0] +
                            "\". Use analisar, matriz ou filial.");
  }
  const VerbInfo& info = verb->second;
  line.action = TCommandLine::caExecutar;
  line.request.mode = info.mode;

  std::map<std::string, std::string> values;
  for (std::size_t i = 1; i < AArgs.size(); ++i) {
    std::string name = AArgs[i];
    // "--sim" is accepted with any verb and in any place, and it is never counted as a repeat.
    if (name == "--sim") {
      line.sim = true;
      continue;
    }
    // Flags are matched before the "=" split. So "--preparar=1" is split into "--preparar" and
    // then refused as an unknown option, because it is not among the options that take a value.
    if (Contains(info.flags, name)) {
      if (!values.emplace(name, std::string()).second)
        throw TCommandLineError("Opção repetida: " + name);
      continue;
    }
    std::string value;
    bool hasValue = false;
    if (const auto equals = name.find('=');
        name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
      hasValue = true;
    }
    // The Firebird credential options pass this check with any verb.
    if (!Contains(info.required, name) && !Contains(info.optional, name) &&
        !FirebirdOptions().count(name)) {
      // A word without a leading dash, such as a stray path, is reported as an unexpected argument
      // rather than as an option.
      if (name.rfind("-", 0) == 0)
        throw TCommandLineError("Opção desconhecida para \"" + verb->first + "\": " + name);
      throw TCommandLineError("Argumento inesperado: \"" + name + "\"");
    }
    if (!hasValue) {
      if (i + 1 >= AArgs.size()) throw TCommandLineError("Falta o valor da opção " + name);
      // The next argument is taken as the value even when it starts with "-". "--banco --saida"
      // makes "--saida" the value of --banco.
      value = AArgs[++i];
    }
    // A repeat is refused whether it is written as "--banco x" or "--banco=x".
    if (!values.emplace(name, value).second) throw TCommandLineError("Opção repetida: " + name);
  }
  // Required options are checked after the loop, so their order on the line does not matter.
  for (const auto& name : info.required)
    if (!values.count(name)) throw TCommandLineError("Falta a opção " + name);

  // An absent option reads as an empty string, so request fields of options a verb does not take
  // stay empty; "filial" leaves schemaMySQL empty, for instance.
  auto valueOf = [&values](const std::string& AName) {
    const auto found = values.find(AName);
    return found == values.end() ? std::string() : found->second;
  };
  auto has = [&values](const std::string& AName) { return values.count(AName) > 0; };

  // "filial" names two databases. Every other verb puts its single --banco into bancoNovo.
  if (info.mode == rmAcertarBancosFilial) {
    line.request.bancoNovo = valueOf("--banco-novo");
    line.request.bancoVelho = valueOf("--banco-velho");
  } else {
    line.request.bancoNovo = valueOf("--banco");
  }
  line.request.schemaMySQL = valueOf("--schema");
  line.request.pastaSaida = valueOf("--saida");
  // The flag exists only for "analisar", so the other verbs always get true here.
  line.request.analisarCargaInicial = !has("--sem-carga-inicial");
  line.request.repeticao = has("--repetir") ? rpPermitir : rpRecusar;
  line.analise.listarSemCPF = has("--listar-sem-cpf");
  line.analise.listarRepetidos = has("--listar-repetidos");
  line.analise.preparar = has("--preparar");
  line.request.simular = has("--simular");
  // Only options that were given enter the maps. "--mysql-port 3307" sets mySQLParams["Port"] to
  // "3307".
  for (const auto& [option, param] : MySQLOptions())
    if (has(option)) line.request.mySQLParams[param] = valueOf(option);
  for (const auto& [option, param] : FirebirdOptions())
    if (has(option)) line.request.firebirdParams[param] = valueOf(option);
  // The port is checked after it is stored, but the throw means such a line is never returned.
  // "--mysql-port=abc" is reported with its text quoted.
  if (has("--mysql-port") && !IsPort(valueOf("--mysql-port")))
    throw TCommandLineError("Porta MySQL inválida: \"" + valueOf("--mysql-port") + "\"");
  return line;
}

// The run-log path is worked out on each call and printed on its own indented line between the
// fixed texts.
std::string HelpText() {
  return "Uso: lunavia [verbo] [opções]\n"
         "\n"
         "Sem argumentos, abre a janela do Lunavia.\n"
         "Com um verbo, executa o modo escolhido no terminal.\n"
         "\n"
         "Verbos:\n"
         "  analisar --banco ARQUIVO.fdb [--sem-carga-inicial] [--listar-sem-cpf]\n"
         "           [--listar-repetidos] [--preparar]\n"
         "      Analisar banco: clientes sem CPF/CNPJ, clientes com CPF repetido e carga\n"
         "      inicial do controle de filiais.\n"
         "        --sem-carga-inicial  não verifica a carga inicial\n"
         "        --listar-sem-cpf     lista os clientes sem CPF\n"
         "        --listar-repetidos   lista os clientes com CPF repetido\n"
         "        --preparar           prepara o banco para nova carga inicial quando a\n"
         "                             carga inicial já foi efetuada\n"
         "  matriz --banco ARQUIVO.fdb --schema NOME --saida PASTA [--mysql-host H]\n"
         "         [--mysql-port N] [--mysql-socket S] [--mysql-user U] [--mysql-password P]\n"
         "      [Matriz] Gerar scripts: carga inicial da nuvem (a partir do schema MySQL\n"
         "      local), dicionário de códigos e inativos, gravados na PASTA como\n"
         "      script-carga-inicial.txt, script-dicionario.txt e script-inativos.txt.\n"
         "      Sem as opções --mysql-*, usa o servidor MySQL local (root).\n"
         "  filial --banco-novo NOVO.fdb --banco-velho VELHO.fdb --saida PASTA [--repetir]\n"
         "         [--simular]\n"
         "      [Filial] Acertar bancos: traz os cadastros do banco VELHO para o banco NOVO\n"
         "      (já sincronizado), limita os usuários do banco VELHO e grava o relatório\n"
         "      dos cadastros incluídos na PASTA como cadastros-incluidos.txt. Tudo é\n"
         "      gravado de uma vez no final; um erro, Ctrl+C ou uma interrupção deixam\n"
         "      os dois bancos como estavam. Antes de gravar, confere os dois bancos e a\n"
         "      pasta. Um banco NOVO que já recebeu um acerto é recusado:\n"
         "        --repetir  acerta mesmo assim (por exemplo, duas filiais antigas)\n"
         "        --simular  executa tudo, grava o relatório e desfaz as alterações\n"
         "                   nos bancos no final\n"
         "\n"
         "Opções:\n"
         "  --usuario U    usuário do Firebird (padrão: $ISC_USER, senão SYSDBA)\n"
         "  --senha S      senha do Firebird (padrão: $ISC_PASSWORD, senão a senha fixa\n"
         "                 do ERP); prefira ISC_PASSWORD, que não aparece na lista de\n"
         "                 processos\n"
         "  --sim          responde \"Sim\" a todas as perguntas\n"
         "  --versao       mostra a versão\n"
         "  -h, --help     mostra esta ajuda\n"
         "\n"
         "As perguntas são respondidas com S (sim) ou N (não).\n"
         "\n"
         "Bancos Firebird: um caminho de arquivo abre o banco sem servidor (motor\n"
         "embarcado); SERVIDOR:CAMINHO ou SERVIDOR/PORTA:CAMINHO usa um servidor.\n"
         "\n"
         "Código de saída: 0 concluído (ou recusado pelo usuário), 1 erro durante a\n"
         "execução ou execução interrompida por Ctrl+C (mensagem na saída de erros),\n"
         "2 uso incorreto, banco de dados ou\n"
         "pasta inválidos, ou acerto recusado antes de gravar qualquer dado.\n"
         "\n"
         "Cada execução (pelo terminal ou pela janela) é acrescentada ao registro\n" +
         ("  " + CaminhoLogExecucao().string() + "\n") +
         "com início e fim, bancos (sem senhas), perguntas e respostas, contagens de\n"
         "cada passo e a mensagem completa de um erro: anexe-o ao chamado de suporte.\n";
}

}  // namespace lunavia::run
