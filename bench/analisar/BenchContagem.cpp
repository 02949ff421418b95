// The repeated-document count of the analysis: the filter of the listing statement (a
// subquery per customer) against the grouped count the analysis runs, on generated ERP
// databases without indexes on CLIENTES.NOME and CLIENTES.CNPJ_CPF, as real databases often are.
//
//   lunavia-bench-contagem PASTA [CLIENTES...]
//
// For each size (default 2000 5000 10000 40000) a database is written to PASTA (replaced when
// it exists) and one line is printed: customers, seconds of the subquery count and of the whole
// analysis (both counts, grouped), and both counts, which must be equal. The subquery grows with
// the square of the customers: above kMaxSubquery it is not run ("-").
#include "analisar/AnaliseBanco.h"
#include "analisar/AnaliseSQL.h"
#include "database/DataSetUtils.h"
#include "database/Transaction.h"
#include "erpdb/ErpDatabase.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace lunavia;

constexpr int kMaxSubquery = 10000;

double Seconds(const std::chrono::steady_clock::time_point& AStart) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - AStart).count();
}

/// ACustomers customers: one in ten without a document, one in eight sharing its document and
/// name with the next customer, the rest with documents of their own.
void Fill(TConnection& AConnection, int ACustomers) {
  AConnection.Execute("drop index IDX_CLIENTES_NOME");
  AConnection.Execute("drop index IDX_CLIENTES_CNPJ_CPF");
  TTransaction transaction = TTransaction::Begin(AConnection);
  for (int i = 1; i <= ACustomers; ++i) {
    const int owner = i % 8 == 0 ? i - 1 : i;
    Value document = std::string(std::to_string(100000000 + owner));
    if (i % 10 == 0) document = Value();
    AConnection.Execute(
        "insert into CLIENTES (CODIGO, NOME, CNPJ_CPF) values (?, ?, ?)",
        {Value(std::int64_t{i}), Value("CLIENTE " + std::to_string(owner)), document});
  }
  transaction.Commit();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "Uso: lunavia-bench-contagem PASTA [CLIENTES...]\n");
    return 2;
  }
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::stoi(argv[i]));
  if (sizes.empty()) sizes = {2000, 5000, 10000, 40000};

  try {
    std::printf("%10s  %14s  %14s  %8s  %8s\n", "clientes", "subconsulta s", "analise s",
                "contagem", "contagem");
    for (const int size : sizes) {
      const std::string path =
          (std::filesystem::path(argv[1]) / ("CONTAGEM" + std::to_string(size) + ".FDB")).string();
      std::filesystem::remove(path);
      erpdb::CreateErpDatabase(path);
      auto connection = erpdb::OpenErpDatabase(path);
      Fill(*connection, size);

      auto start = std::chrono::steady_clock::now();
      const bool subquery = size <= kMaxSubquery;
      const int bySubquery = subquery
                                 ? TLibDataSetUtils::Count(*connection, analisar::kTabelaClientes,
                                                           analisar::kFiltroCPFRepetido)
                                 : -1;
      const double subquerySeconds = Seconds(start);

      start = std::chrono::steady_clock::now();
      analisar::TAnaliseBanco analysis(*connection, false);
      analysis.Analisar();
      const double groupedSeconds = Seconds(start);

      if (subquery)
        std::printf("%10d  %14.2f  %14.2f  %8d  %8d\n", size, subquerySeconds, groupedSeconds,
                    bySubquery, analysis.ClientesComCPFRepetido());
      else
        std::printf("%10d  %14s  %14.2f  %8s  %8d\n", size, "-", groupedSeconds, "-",
                    analysis.ClientesComCPFRepetido());
      std::fflush(stdout);
      if (subquery && bySubquery != analysis.ClientesComCPFRepetido()) return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Erro: %s\n", error.what());
    return 1;
  }
  return 0;
}
