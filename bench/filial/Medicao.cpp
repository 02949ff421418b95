/*
 * Times a run in two levels, steps (level 0) and tables within a step (level 1), each appended to
 * etapas_ with the index of the open one kept in etapa_ or tabela_ (-1 when none). Starting a
 * table closes the previous table; starting a step closes both. Write and query counters add to
 * the open step and its open table.
 */
#include "Medicao.h"

#include <sys/resource.h>

namespace lunavia::bench {

void TCronometroEtapas::Abrir(const std::string& ANome, int ANivel) {
  TEtapaMedida etapa;
  etapa.nome = ANome;
  etapa.nivel = ANivel;
  etapas_.push_back(etapa);
  const int indice = static_cast<int>(etapas_.size()) - 1;
  if (ANivel == 0) {
    etapa_ = indice;
    inicioEtapa_ = Relogio::now();
  } else {
    tabela_ = indice;
    inicioTabela_ = Relogio::now();
  }
}

// Level 1 closes only the open table; level 0 closes the table and then the step, both with the
// same end time.
void TCronometroEtapas::Fechar(int ANivel) {
  const auto agora = Relogio::now();
  if (tabela_ >= 0) {
    etapas_[tabela_].segundos = std::chrono::duration<double>(agora - inicioTabela_).count();
    tabela_ = -1;
  }
  if (ANivel == 0 && etapa_ >= 0) {
    etapas_[etapa_].segundos = std::chrono::duration<double>(agora - inicioEtapa_).count();
    etapa_ = -1;
  }
}

void TCronometroEtapas::IniciarEtapa(const std::string& ANome) {
  Fechar(0);
  Abrir(ANome, 0);
}

void TCronometroEtapas::IniciarTabela(const std::string& ANome) {
  // A table or counter arriving before any step goes under a "(antes)" step.
  if (etapa_ < 0) Abrir("(antes)", 0);
  Fechar(1);
  Abrir(ANome, 1);
}

void TCronometroEtapas::Encerrar() {
  Fechar(0);
}

const std::string& TCronometroEtapas::EtapaAtual() const {
  static const std::string nenhuma;
  return etapa_ >= 0 ? etapas_[etapa_].nome : nenhuma;
}

void TCronometroEtapas::ContarGravacao(std::int64_t ALinhas) {
  if (etapa_ < 0) Abrir("(antes)", 0);
  // Each write counts in both the step and its table, so table totals stay within step totals.
  for (int i : {etapa_, tabela_})
    if (i >= 0) {
      etapas_[i].linhasGravadas += ALinhas;
      ++etapas_[i].comandos;
    }
}

void TCronometroEtapas::ContarConsulta() {
  if (etapa_ < 0) Abrir("(antes)", 0);
  for (int i : {etapa_, tabela_})
    if (i >= 0) ++etapas_[i].consultas;
}

double PicoMemoriaMiB() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  // For example, 204800 KiB gives 200 MiB.
  return static_cast<double>(uso.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

}  // namespace lunavia::bench
