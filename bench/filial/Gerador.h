#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lunavia::bench {

/// Row counts of the generated OLD database; the NEW one holds about as many registrations.
struct TTamanhos {
  int clientes = 20000;
  int produtos = 5000;
  int duplicatas = 20000;  ///< open receivables; settled ones come on top (one in eleven)
  int bloquetos = 1000;
  int cheques = 1000;
  int contasAPagar = 1000;
  int vales = 200;
  int cupons = 200;
  int medicos = 100;
  int inventarios = 200;
  int itensSngpc = 2000;
  /// NEW holds this many times the OLD customers and products (half of OLD's among them), and
  /// this many times half of OLD's boletos and receivables.
  double fatorNovo = 3;

  /// Every count multiplied by AEscala (at least 1 row each).
  static TTamanhos Escala(double AEscala);
};

/// The two databases of one benchmark folder.
struct TArquivosBench {
  std::string novo;   ///< NOVO.FDB
  std::string velho;  ///< VELHO.FDB
};

TArquivosBench ArquivosEm(const std::string& APasta);

/// (table, rows) of one database.
using TContagens = std::vector<std::pair<std::string, long long>>;

struct TResumoGeracao {
  TContagens novo;
  TContagens velho;
  double segundos = 0;
};

/// Creates NOVO.FDB and VELHO.FDB in APasta (replacing them), both with synchronous writes off
/// (see GravacoesForcadas) and without the ERP's natural-key indexes (name, document, barcode,
/// description) and foreign-key constraints, so that nothing but primary keys is indexed.
/// Half of the OLD customers and products share their natural keys (name and document, barcode
/// or description) with NEW records, so the merge both matches and inserts; the other half,
/// the OLD-only reference rows and the financial and SNGPC rows are new to NEW. The bulk tables
/// are written by server-side loops (one EXECUTE BLOCK per table), the small reference tables
/// row by row. Deterministic.
TResumoGeracao GerarBancos(const std::string& APasta, const TTamanhos& ATamanhos);

/// Turns synchronous ("forced") writes of the database file AArquivo on or off.
void GravacoesForcadas(const std::string& AArquivo, bool ALigadas);

/// Row counts of the tables the merge reads or writes.
TContagens ContarTabelas(const std::string& AArquivo);

}  // namespace lunavia::bench
