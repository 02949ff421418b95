// Writes the cloud initial-load file of a MySQL schema, as the script mode does, and prints
// the time it took and the file's size.
//
//   lunavia-bench-carga --schema NAME --saida PASTA [--socket S] [--host H] [--port N]
//                       [--user U] [--password P]
//
// The file is PASTA/script-carga-inicial.txt. Exit status 0 when it was written, 1 on an
// error, 2 for a command line that cannot be understood.

#include "mariadb/MySQLConnection.h"
#include "matriz/CargaInicial.h"
#include "ui/Interaction.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

namespace {

/// Answers Yes to every question; shows only errors.
class SilentInteraction : public lunavia::IInteraction {
public:
  lunavia::TDialogButton Execute(const std::string& title, const std::string& message,
                                 lunavia::TDialogTypeMessage type,
                                 lunavia::TDialogButtons) override {
    if (type == lunavia::tmError) std::cerr << title << ": " << message << "\n";
    return lunavia::btYes;
  }
  std::string ChooseSaveFile(const std::string&) override { return {}; }
  void SetStatus(const std::string&) override {}
  void ResetGauge(int) override {}
  void SetGauge(int, int) override {}
  void IncGauge() override {}
  void KeepAlive() override {}
};

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  if (argc % 2 == 0 || !options.count("--schema") || !options.count("--saida")) {
    std::cerr << "uso: lunavia-bench-carga --schema NOME --saida PASTA [--socket S] [--host H] "
                 "[--port N] [--user U] [--password P]\n";
    return 2;
  }

  lunavia::TMySQLConnection mysql;
  mysql.Params()["User_Name"] = options.count("--user") ? options["--user"] : "root";
  mysql.Params()["Password"] = options.count("--password") ? options["--password"] : "violetbox";
  mysql.Params()["Server"] = options.count("--host") ? options["--host"] : "localhost";
  if (options.count("--port")) mysql.Params()["Port"] = options["--port"];
  if (options.count("--socket")) mysql.Params()["Socket"] = options["--socket"];

  SilentInteraction ui;
  const lunavia::matriz::TScriptOutput output{options["--saida"]};
  try {
    const auto start = std::chrono::steady_clock::now();
    const std::string line =
        lunavia::matriz::GerarScriptCargaInicial(mysql, ui, options["--schema"], output);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const auto file = output.Arquivo(lunavia::matriz::kArquivoCargaInicial);
    std::cout << line << "\n"
              << "segundos " << elapsed.count() << "\n"
              << "bytes " << std::filesystem::file_size(file) << "\n";
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
