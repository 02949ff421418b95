// Benchmark of the branch database merge ("[Filial] Acertar bancos").
//
//   lunavia-bench-filial gerar --pasta PASTA [--escala E] [--fator-novo F]
//       Creates PASTA/NOVO.FDB and PASTA/VELHO.FDB (E = 1: 20,000 customers, 5,000 products
//       with lots and barcodes, 20,000 open receivables with settlements in VELHO; NOVO F times
//       as many customers and products (3 by default), half of VELHO's among them), both
//       without natural-key and foreign-key indexes.
//   lunavia-bench-filial acertar --pasta PASTA [--script ARQUIVO] [--registro ARQUIVO]
//       Runs the whole merge with every question answered Yes, prints the time of each step,
//       writes the statements sent to NOVO as an isql script (default PASTA/acerto-novo.sql),
//       the report into PASTA, and PASTA/acerto-resumo.txt (name=value lines for run-bench.sh).
//       --registro also logs every statement sent to NOVO, queries included (slows the run a
//       little). --analises nao: the analyses before the merge count nothing.
//
// Exit status 0 on success, 1 on an error, 2 for a command line that cannot be understood.

#include "Acerto.h"
#include "Gerador.h"
#include "Medicao.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

namespace {

using namespace lunavia::bench;

int Uso() {
  std::cerr << "uso: lunavia-bench-filial gerar --pasta PASTA [--escala E] [--fator-novo F]\n"
               "     lunavia-bench-filial acertar --pasta PASTA [--script ARQUIVO] "
               "[--registro ARQUIVO] [--analises sim|nao]\n";
  return 2;
}

void MostrarContagens(const TResumoGeracao& r) {
  std::printf("%-22s %10s %10s\n", "Tabela", "NOVO", "VELHO");
  for (std::size_t i = 0; i < r.novo.size(); ++i)
    std::printf("%-22s %10lld %10lld\n", r.novo[i].first.c_str(), r.novo[i].second,
                r.velho[i].second);
}

int Gerar(const std::string& APasta, double AEscala, double AFatorNovo) {
  TTamanhos tamanhos = TTamanhos::Escala(AEscala);
  tamanhos.fatorNovo = AFatorNovo;
  std::printf("Gerando os bancos em %s (escala %g, NOVO %gx)...\n", APasta.c_str(), AEscala,
              AFatorNovo);
  const TResumoGeracao resumo = GerarBancos(APasta, tamanhos);
  MostrarContagens(resumo);
  std::printf("Geração: %.2f s, pico de memória %.1f MiB\n", resumo.segundos, PicoMemoriaMiB());
  return 0;
}

int Acertar(const std::string& APasta, std::string AScript, const std::string& ARegistro,
            bool AAnalises) {
  if (AScript.empty()) AScript = (std::filesystem::path(APasta) / "acerto-novo.sql").string();
  long long registrosVelho = 0;
  for (const auto& [tabela, linhas] : ContarTabelas(ArquivosEm(APasta).velho))
    registrosVelho += linhas;
  std::printf("Acertando %s...\n", APasta.c_str());
  const TResultadoAcerto r = ExecutarAcerto(APasta, AScript, ARegistro, AAnalises);
  for (const std::string& linha : r.linhas) std::printf("%s\n", linha.c_str());
  std::printf("\n%s", TabelaEtapas(r).c_str());
  std::printf("Script isql: %s (%lld comandos, %lld blocos; %lld sem gravação deixados de fora)\n",
              AScript.c_str(), static_cast<long long>(r.script.comandos),
              static_cast<long long>(r.script.blocos), static_cast<long long>(r.script.ignorados));
  if (!r.relatorio.empty()) std::printf("Relatório: %s\n", r.relatorio.c_str());

  std::ofstream resumo(std::filesystem::path(APasta) / "acerto-resumo.txt");
  resumo << "segundos=" << r.segundos << "\n"
         << "segundos_verificacao=" << r.segundosVerificacao << "\n"
         << "pico_mib=" << r.picoMiB << "\n"
         << "comandos=" << r.script.comandos << "\n"
         << "registros_velho=" << registrosVelho << "\n"
         << "script=" << AScript << "\n";
  return r.linhas.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) return Uso();
  const std::string comando = argv[1];
  std::map<std::string, std::string> opcoes;
  for (int i = 2; i + 1 < argc; i += 2) opcoes[argv[i]] = argv[i + 1];
  if (!opcoes.count("--pasta")) return Uso();
  try {
    if (comando == "gerar") {
      const double escala = opcoes.count("--escala") ? std::atof(opcoes["--escala"].c_str()) : 1.0;
      const double fator =
          opcoes.count("--fator-novo") ? std::atof(opcoes["--fator-novo"].c_str()) : 3.0;
      if (!(escala > 0) || !(fator >= 1)) return Uso();
      return Gerar(opcoes["--pasta"], escala, fator);
    }
    if (comando == "acertar") {
      const std::string analises = opcoes.count("--analises") ? opcoes["--analises"] : "sim";
      if (analises != "sim" && analises != "nao") return Uso();
      return Acertar(opcoes["--pasta"], opcoes["--script"], opcoes["--registro"],
                     analises == "sim");
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return Uso();
}
