// lunavia-demo: writes the demo databases (NOVO, VELHO and AUDITORIA) into a folder.
#include "erpdb/demo/DemoGenerator.h"

#include <chrono>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

namespace {

// Tables with zero rows are skipped, so only tables the demo filled are listed under each file.
void Print(const std::string& title, const std::string& file,
           const lunavia::erpdb::demo::TableCounts& counts) {
  std::cout << title << ": " << file << "\n";
  for (const auto& [table, rows] : counts)
    if (rows > 0) std::cout << "    " << table << ": " << rows << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  bool replace = false;
  bool usage = false;
  // The only option accepted is --substituir. Any other argument starting with '-' asks for the
  // usage text, the first other argument becomes the folder, and a second folder clears it and
  // ends the loop.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--substituir") == 0)
      replace = true;
    else if (argv[i][0] == '-')
      usage = true;  // --help or an option this program does not know
    else if (folder.empty())
      folder = argv[i];
    else
      folder.clear(), i = argc;  // more than one folder: show the usage
  }
  // A missing folder or any unknown option prints the usage and exits with status 2, before
  // anything is written.
  if (folder.empty() || usage) {
    std::cerr << "Uso: lunavia-demo <pasta> [--substituir]\n"
                 "Grava na pasta os bancos de demonstração NOVO.FDB, VELHO.FDB e AUDITORIA.FDB.\n"
                 "Arquivos existentes só são substituídos com --substituir.\n";
    return 2;
  }
  try {
    // The steady clock measures only the writing, not the printing of the summary.
    const auto start = std::chrono::steady_clock::now();
    const auto summary = lunavia::erpdb::demo::WriteDemoDatabases(folder, replace);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    Print("Banco NOVO (já sincronizado)", summary.files.novo, summary.novo);
    Print("Banco VELHO (filial)", summary.files.velho, summary.velho);
    Print("Banco de auditoria", summary.files.auditoria, summary.auditoria);
    std::cout << "Bancos gravados em " << ms << " ms.\n";
    return 0;
  } catch (const std::exception& e) {
    // Any std::exception from writing, including the refusal to overwrite existing files without
    // --substituir, is reported on stderr with exit status 1.
    std::cerr << "Erro: " << e.what() << "\n";
    return 1;
  }
}
