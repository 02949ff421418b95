/*
 * Turns the arguments that follow the program name into a TCommandLine. Help and version flags are
 * checked first. Otherwise the first argument must name a verb in a fixed table, and each later
 * argument must be an option of that verb. Options are gathered into a name-to-value map and then
 * copied into the run request. Every rejection is raised as TCommandLineError with a Portuguese
 * message.
 */
#include "run/CommandLine.h"

#include <algorithm>
#include <map>

namespace lunavia::run {

namespace {

// One entry per verb: the run mode it selects, the options it must have and the ones it may have.
// Any option in neither list is rejected.
struct VerbInfo {
  TRunMode mode;
  std::vector<std::string> required;
  std::vector<std::string> optional;
};

// A function-local static, so the table is built once on first use and shared by each lookup.
const std::map<std::string, VerbInfo>& Verbs() {
  static const std::map<std::string, VerbInfo> verbs = {
      {"analisar", {rmAnalisarBanco, {"--banco"}, {}}},
      {"matriz", {rmGerarScripts, {"--banco"}, {"--schema"}}},
      {"filial", {rmAcertarBancosFilial, {"--novo", "--velho"}, {}}},
  };
  return verbs;
}

bool Contains(const std::vector<std::string>& AList, const std::string& AItem) {
  return std::find(AList.begin(), AList.end(), AItem) != AList.end();
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& AArgs) {
  TCommandLine line;
  // With no arguments the action stays at its default, caJanela, so the window opens.
  if (AArgs.empty()) return line;

  // Help wins wherever it appears, even after an unknown option. For example, "filial --xyz -h"
  // gives caAjuda and no error.
  for (const auto& arg : AArgs) {
    if (arg == "--help" || arg == "-h" || arg == "--ajuda") {
      line.action = TCommandLine::caAjuda;
      return line;
    }
  }
  // The version flag counts only as the sole argument. "matriz --versao" goes on to option
  // checking and fails there as an unknown option.
  if (AArgs.size() == 1 && (AArgs[0] == "--versao" || AArgs[0] == "--version")) {
    line.action = TCommandLine::caVersao;
    return line;
  }

  const auto verb = Verbs().find(AArgs[0]);
  if (verb == Verbs().end()) {
    // An argument starting with "-" means options came without a verb (for example "--banco
    // x.fdb"), so the message asks for the verb first.
    if (AArgs[0].rfind("-", 0) == 0)
      throw TCommandLineError("Informe o que fazer antes das opções: analisar, matriz ou filial.");
    throw TCommandLineError("Verbo desconhecido: \"" + AArgs[0] +
                            "\". Use analisar, matriz ou filial.");
  }
  const VerbInfo& info = verb->second;
  line.action = TCommandLine::caExecutar;
  line.request.mode = info.mode;

  std::map<std::string, std::string> values;
  // Starts at 1 because AArgs[0] is the verb.
  for (std::size_t i = 1; i < AArgs.size(); ++i) {
    std::string name = AArgs[i];
    // --sim is accepted with every verb without being in its lists. It takes no value, and
    // repeating it is not an error.
    if (name == "--sim") {
      line.sim = true;
      continue;
    }
    std::string value;
    bool hasValue = false;
    // Only a "--" argument is split, at its first '=': "--schema=a=b" gives name "--schema" and
    // value "a=b". Any other argument keeps its '=' and is checked as a whole name.
    if (const auto equals = name.find('=');
        name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
      hasValue = true;
    }
    if (!Contains(info.required, name) && !Contains(info.optional, name)) {
      if (name.rfind("-", 0) == 0)
        throw TCommandLineError("Opção desconhecida para \"" + verb->first + "\": " + name);
      throw TCommandLineError("Argumento inesperado: \"" + name + "\"");
    }
    if (!hasValue) {
      // Otherwise the next argument is taken as the value even when it looks like an option. For
      // example, "--banco --sim" sets the database to "--sim".
      if (i + 1 >= AArgs.size()) throw TCommandLineError("Falta o valor da opção " + name);
      value = AArgs[++i];
    }
    // emplace does not overwrite an existing key, so a second occurrence of an option is an error
    // and never replaces the first.
    if (!values.emplace(name, value).second) throw TCommandLineError("Opção repetida: " + name);
  }
  for (const auto& name : info.required)
    if (!values.count(name)) throw TCommandLineError("Falta a opção " + name);

  auto valueOf = [&values](const std::string& AName) {
    const auto found = values.find(AName);
    return found == values.end() ? std::string() : found->second;
  };
  // filial puts --novo and --velho into the two paths, and the other verbs put --banco into
  // bancoNovo. valueOf gives empty text for an option that was not given, so schemaMySQL is empty
  // without --schema.
  if (info.mode == rmAcertarBancosFilial) {
    line.request.bancoNovo = valueOf("--novo");
    line.request.bancoVelho = valueOf("--velho");
  } else {
    line.request.bancoNovo = valueOf("--banco");
  }
  line.request.schemaMySQL = valueOf("--schema");
  return line;
}

std::string HelpText() {
  return "Uso: lunavia [verbo] [opções]\n"
         "\n"
         "Sem argumentos, abre a janela do Lunavia.\n"
         "Com um verbo, executa o modo escolhido no terminal.\n"
         "\n"
         "Verbos:\n"
         "  analisar --banco ARQUIVO.fdb\n"
         "      Analisar banco: clientes sem CPF/CNPJ, clientes com CPF repetido e carga\n"
         "      inicial do controle de filiais.\n"
         "  matriz --banco ARQUIVO.fdb [--schema NOME]\n"
         "      [Matriz] Gerar scripts: carga inicial da nuvem (a partir do schema MySQL\n"
         "      local), dicionário de códigos e inativos.\n"
         "  filial --novo ARQUIVO.fdb --velho ARQUIVO.fdb\n"
         "      [Filial] Acertar bancos: traz os cadastros do banco VELHO para o banco NOVO\n"
         "      (já sincronizado) e limita os usuários do banco VELHO.\n"
         "\n"
         "Opções:\n"
         "  --sim          responde \"Sim\" a todas as perguntas\n"
         "  --versao       mostra a versão\n"
         "  -h, --help     mostra esta ajuda\n"
         "\n"
         "As perguntas são respondidas com S (sim) ou N (não); onde um arquivo deve ser\n"
         "salvo, digite o nome do arquivo (vazio cancela).\n"
         "\n"
         "Código de saída: 0 concluído (ou cancelado pelo usuário), 1 erro durante a\n"
         "execução, 2 uso incorreto ou banco de dados inválido.\n";
}

}  // namespace lunavia::run
